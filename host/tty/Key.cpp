/*
 * Moves a list's highlight by one key, stopping at the first and last rows without wrapping, and
 * tells the caller whether the key was one that moves; an empty list takes none.
 */
#include "host/tty/Key.h"

#include <algorithm>

namespace host::tty {

bool moveInList(const Key& key, size_t count, size_t page, size_t* hot)
{
    if (count == 0)
        return false;
    const size_t last = count - 1;
    // A page of 0 would leave Page Up and Page Down without effect.
    page = std::max<size_t>(1, page);
    switch (key.kind) {
        case Key::Up:
            *hot = *hot > 0 ? *hot - 1 : 0;
            return true;
        case Key::Down:
            *hot = std::min(last, *hot + 1);
            return true;
        case Key::Home:
            *hot = 0;
            return true;
        case Key::End:
            *hot = last;
            return true;
        case Key::PageUp:
            *hot = *hot > page ? *hot - page : 0;
            return true;
        case Key::PageDown:
            *hot = std::min(last, *hot + page);
            return true;
        default:
            return false;
    }
}

} // namespace host::tty
