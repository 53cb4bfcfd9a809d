// The driver is chosen once: the first of useDriver and driver() to run
// fixes it, and every later call sees the same one.
#include "host/driver/Driver.h"

#include "host/driver/ControlPeers.h"
#include "host/driver/Loop.h"

#include <atomic>

namespace host {

namespace {

std::atomic<Driver*> gDriver{nullptr};

} // namespace

Driver& driver()
{
    // On the usual path one acquire load is enough; it pairs with the exchange that published the
    // driver.
    Driver* inUse = gDriver.load(std::memory_order_acquire);
    if (inUse)
        return *inUse;
    Driver* fallback = &defaultDriver();
    // Two threads may both get here, but only one exchange succeeds. The loser's inUse, null until
    // then, is filled with the winner's pointer, so both return the same driver.
    if (gDriver.compare_exchange_strong(inUse, fallback, std::memory_order_acq_rel))
        return *fallback;
    return *inUse;
}

bool useDriver(Driver& chosen)
{
    Driver* none = nullptr;
    // Choosing the driver that is already in use also counts as success.
    return gDriver.compare_exchange_strong(none, &chosen, std::memory_order_acq_rel)
        || none == &chosen;
}

void Driver::RunOnLoopThread(std::function<void()> work)
{
    if (onLoopThread()) {
        NativeLock lock;
        work();
        return;
    }
    // Queued before the wake, so that the woken loop finds the work.
    fPendingWork.Add(std::move(work));
    WakeLoopForWork();
}

void Driver::RunPendingLoopWork()
{
    fPendingWork.RunAll();
}

void Driver::WakeLoopForWork()
{
    WakeLoop();
}

const Decorations& Driver::DecorationSizes()
{
    static const Decorations sizes{kButtonPadding, kMinButtonWidth, kCheckMarkSize, kCheckLabelGap,
        kFieldPadding, kMenuItemPadding, kMenuBarMargin, kMenuArrowWidth, kLabelGap};
    return sizes;
}

const Decorations& decorations()
{
    return driver().DecorationSizes();
}

} // namespace host
