// The one application object of a process. Run serves the application's
// messages and the native event loop on the calling thread; every window
// serves its own messages on a thread of its own.
#pragma once

#include "host/app/Looper.h"

class BWindow;

class BApplication : public BLooper {
public:
    explicit BApplication(const char* signature);
    ~BApplication() override;

    // Calls ReadyToRun once when the loop starts, then serves messages until
    // Quit, or until a B_QUIT_REQUESTED that QuitRequested accepts and no
    // open window refuses. Before returning it closes every window still
    // open (shown or not) and deletes it with its views, so no window thread
    // outlives Run. Needs no display until a window is shown or text is
    // measured.
    void Run();

    void DispatchMessage(BMessage* message, BHandler* target) override;

    // Ends Run: may be called from any thread, also before Run (Run then
    // returns at once, without calling ReadyToRun). The windows still open
    // are closed without being asked.
    void Quit();

    virtual void ReadyToRun();
    bool QuitRequested() override; // true

    const char* Signature() const;
    int32 CountWindows() const;
    BWindow* WindowAt(int32 index) const;

private:
    friend class BWindow;
    void addWindow(BWindow* window);
    void removeWindow(BWindow* window, bool started);
    void windowStarted(BWindow* window);
    bool hasWindow(BWindow* window) const;
    void askWindowsToQuit();
    void closeAllWindows();
    bool done() const;

    struct Impl;
    std::unique_ptr<Impl> fImpl;
};

extern BApplication* be_app;
