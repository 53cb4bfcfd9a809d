#include "host/fltk/Options.h"

#include <FL/Fl.H>

namespace host {

namespace {

// FLTK keeps the options and the flag that says they are loaded in private
// statics, with no setter that does not load them first. An explicit
// instantiation may name private members (the language exempts it from
// access checks): each one below defines a function that hands out the
// member's address.
template<typename Tag, typename Tag::type Member>
struct Reach {
    friend typename Tag::type reach(Tag) { return Member; }
};

struct OptionsTag {
    using type = unsigned char (*)[Fl::OPTION_LAST];
    friend type reach(OptionsTag);
};

struct OptionsLoadedTag {
    using type = unsigned char*;
    friend type reach(OptionsLoadedTag);
};

template struct Reach<OptionsTag, &Fl::options_>;
template struct Reach<OptionsLoadedTag, &Fl::options_read_>;

// FLTK's defaults, as its header describes them.
bool defaultFor(int option)
{
    switch (option) {
        case Fl::OPTION_ARROW_FOCUS:
            return false; // the cursor stops at the ends of a field
        case Fl::OPTION_VISIBLE_FOCUS:
        case Fl::OPTION_DND_TEXT:
        case Fl::OPTION_SHOW_TOOLTIPS:
        case Fl::OPTION_FNFC_USES_GTK:
        default:
            return true;
    }
}

} // namespace

void settleOptions()
{
    unsigned char& loaded = *reach(OptionsLoadedTag{});
    if (loaded)
        return;
    unsigned char* options = *reach(OptionsTag{});
    for (int option = 0; option < Fl::OPTION_LAST; option++)
        options[option] = defaultFor(option) ? 1 : 0;
    loaded = 1;
}

} // namespace host
