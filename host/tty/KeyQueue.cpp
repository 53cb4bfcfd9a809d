#include "host/tty/KeyQueue.h"

#include "host/support/OneLine.h"

#include <algorithm>

namespace host::tty {

namespace {

// What a start marker inside a paste stands for: the bytes the terminal
// sent, of which the one-line text keeps all but the Escape.
const char* const kPasteBeginText = "\033[200~";

} // namespace

void KeyQueue::Add(const Key& key, Clock::time_point now)
{
    if (!fPasting) {
        if (key.kind == Key::PasteBegin) {
            fPasting = true;
            fPasted.clear();
            fPasteHeard = now;
        } else if (key.kind != Key::PasteEnd) {
            fKeys.push_back(key);
        }
        return;
    }
    fPasteHeard = now;
    switch (key.kind) {
        case Key::PasteEnd:
            endPaste();
            return;
        case Key::PasteBegin:
            fPasted += kPasteBeginText;
            return;
        case Key::Text:
        case Key::Enter:
        case Key::Tab:
            fPasted += key.text;
            return;
        default:
            return; // a named key inside a paste does nothing
    }
}

void KeyQueue::Tick(Clock::time_point now)
{
    if (fPasting && MillisecondsToWait(now) == 0)
        endPaste();
}

int KeyQueue::MillisecondsToWait(Clock::time_point now) const
{
    if (!fPasting)
        return -1;
    auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - fPasteHeard);
    return int(std::max<long>(0, kQuietPasteMilliseconds - long(quiet.count())));
}

Key KeyQueue::Take()
{
    Key key = fKeys.front();
    fKeys.pop_front();
    return key;
}

void KeyQueue::endPaste()
{
    fPasting = false;
    Key typed;
    typed.kind = Key::Text;
    typed.text = host::oneLine(fPasted.data(), fPasted.size());
    fPasted.clear();
    if (!typed.text.empty())
        fKeys.push_back(typed);
}

} // namespace host::tty
