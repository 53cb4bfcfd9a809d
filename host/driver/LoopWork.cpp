/*
 * A mutex-guarded queue, filled at the back and drained from the front.
 */
#include "host/driver/LoopWork.h"

namespace host {

void LoopWork::Add(std::function<void()> work)
{
    std::lock_guard<std::mutex> guard(fMutex);
    fPending.push_back(std::move(work));
}

void LoopWork::RunAll()
{
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> guard(fMutex);
            if (fPending.empty())
                return;
            work = std::move(fPending.front());
            fPending.pop_front();
        }
        // The guard is gone by now: work may call Add, which locks fMutex again.
        work();
    }
}

} // namespace host
