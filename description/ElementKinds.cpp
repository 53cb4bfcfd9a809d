/*
 * Ties each element type to its keyword, its name for messages and the function that makes it. One
 * table serves both lookups: by keyword through a search, and by type through an index, which
 * holds only because the row order is checked at compile time. The makers copy the panel's
 * defaults into a new element, so a default changed later does not reach it.
 */
#include "description/ElementKinds.h"

#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/Conversions.h"
#include "description/DateElem.h"
#include "description/FileElem.h"
#include "description/Keys.h"
#include "description/LabelElem.h"
#include "description/MenuElem.h"
#include "description/NumberElem.h"
#include "description/PasswordElem.h"
#include "description/RadioElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"

#include <cassert>

namespace {

template<class Kind>
Element* make(PanelElem* panel)
{
    return new Kind(panel);
}

// A text field's divider: the panel's, or half the width.
template<class Kind>
Element* makeField(PanelElem* panel)
{
    // With a negative default and a panel width of 301, the divider is 150.5.
    Kind* text = new Kind(panel);
    // Written as a test that fails for not-a-number, too.
    text->divider = panel->defaultDivider >= 0 ? panel->defaultDivider : float(panel->width * 0.5);
    return text;
}

Element* makeSlider(PanelElem* panel)
{
    SliderElem* slider = new SliderElem(panel);
    slider->minValue = panel->defaultMin;
    slider->maxValue = panel->defaultMax;
    // A range of 0 to 100 starts at 50, and one of -5 to 0 at -2.
    slider->initValue = midpoint(panel->defaultMin, panel->defaultMax);
    return slider;
}

} // namespace

// The size is the number of kinds: a row too many does not compile, a row
// too few is a kind of type 0 that the check below refuses.
extern constexpr ElementKind ElementKinds[kElemTypeCount] = {
    {ELEM_PANEL, KEY_COUNT, "panel", nullptr},
    {ELEM_TEXTCONTROL, KEY_TEXTCONTROL, "textcontrol", makeField<TextCtrlElem>},
    {ELEM_MENU, KEY_MENU, "menu", make<MenuElem>},
    {ELEM_LABEL, KEY_LABEL, "label", make<LabelElem>},
    {ELEM_BUTTON, KEY_BUTTON, "button", make<ButtonElem>},
    {ELEM_CHECKBOX, KEY_CHECKBOX, "checkbox", make<CheckBoxElem>},
    {ELEM_SLIDER, KEY_SLIDER, "slider", makeSlider},
    {ELEM_PASSWORD, KEY_PASSWORD, "password", makeField<PasswordElem>},
    {ELEM_RADIO, KEY_RADIO, "radio", make<RadioElem>},
    {ELEM_NUMBER, KEY_NUMBER, "number", makeField<NumberElem>},
    {ELEM_FILE, KEY_FILE, "file", makeField<FileElem>},
    {ELEM_DATE, KEY_DATE, "date", makeField<DateElem>},
};

namespace {

constexpr bool inTypeOrder()
{
    for (int i = 0; i < kElemTypeCount; i++) {
        const ElementKind& kind = ElementKinds[i];
        // The last test wants KEY_COUNT in row 0 and a real keyword in every other row.
        if (kind.type != i + 1 || kind.name == nullptr || (i > 0) != (kind.keyword != KEY_COUNT))
            return false;
    }
    return true;
}

static_assert(
    inTypeOrder(), "one row per kind in ElemType order, each but the panel with its keyword");

} // namespace

const ElementKind* kindDeclaredBy(int keyword)
{
    // KEY_COUNT must be turned away here: getKey gives it for a word that is no keyword, and the
    // search would match it to the panel's row, which has no maker.
    if (keyword < 0 || keyword >= KEY_COUNT)
        return nullptr;
    for (const ElementKind& kind : ElementKinds)
        if (kind.keyword == keyword)
            return &kind;
    return nullptr;
}

const ElementKind& kindOf(ElemType type)
{
    assert(type >= 1 && type <= kElemTypeCount && "an element type that is no kind");
    // Types start at 1, so ELEM_MENU, 3, is at index 2.
    return ElementKinds[type - 1];
}
