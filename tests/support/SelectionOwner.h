// A selection owner for tests: a client of its own that owns PRIMARY or
// CLIPBOARD, as another program does after the user copied text, and hands
// out its bytes unchanged (NUL and line breaks included) as UTF8_STRING,
// STRING, TEXT or text/plain to whoever asks, on a thread of its own, until
// it is destroyed.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testsupport {

class SelectionOwner {
public:
    // selection: "PRIMARY" or "CLIPBOARD". Opens the display named by
    // DISPLAY and takes the selection before it returns.
    SelectionOwner(const std::string& selection, const std::string& bytes);
    ~SelectionOwner();
    SelectionOwner(const SelectionOwner&) = delete;
    SelectionOwner& operator=(const SelectionOwner&) = delete;

    // True when the selection was taken.
    bool Owns() const { return fOwns; }
    // The times the bytes were handed out so far; each answer is with the
    // server before it is counted.
    int Served() const { return fServed; }

private:
    void serve();

    void* fDisplay = nullptr;
    unsigned long fWindow = 0;
    unsigned long fSelection = 0;
    std::string fBytes;
    bool fOwns = false;
    std::atomic<int> fServed{0};
    int fWake[2] = {-1, -1};
    std::thread fThread;
};

} // namespace testsupport
