// Holds a looper's lock for a scope: released on every way out, also on a
// throw. Not for a scope that quits the looper (Quit lets go of the lock
// itself, and the looper may be gone afterwards).
#pragma once

#include "host/app/Looper.h"

class BAutolock {
public:
    explicit BAutolock(BLooper* looper) : fLooper(looper), fLocked(looper && looper->Lock()) {}
    explicit BAutolock(BLooper& looper) : BAutolock(&looper) {}
    ~BAutolock()
    {
        if (fLocked)
            fLooper->Unlock();
    }
    BAutolock(const BAutolock&) = delete;
    BAutolock& operator=(const BAutolock&) = delete;

    bool IsLocked() const { return fLocked; }

private:
    BLooper* fLooper;
    bool fLocked;
};
