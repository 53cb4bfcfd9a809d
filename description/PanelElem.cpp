/*
 * Collects a panel's settings and builds its child elements. AddPair and AddKey both go through
 * AddElem, which looks the key up among the element kinds, calls that kind's factory and copies
 * the panel's current placement and size into the result. The copy is taken at creation, so a
 * default set later reaches only the elements declared after it.
 */
#include "description/PanelElem.h"

#include "description/Conversions.h"
#include "description/ElementKinds.h"
#include "description/Keys.h"
#include "description/Warnings.h"

PanelElem::PanelElem()
    : Element(ELEM_PANEL, nullptr),
      children(20),
      cancelLabel("CANCEL"),
      doneLabel("DONE"),
      windowX(100.0f),
      windowY(100.0f),
      defaultDivider(-1.0f),
      defaultMin(0),
      defaultMax(100),
      timeout(0)
{
    placement = PLACE_BELOW;
    width = 100;
    height = 20;
}

bool PanelElem::AddPair(const unsigned char* key, const unsigned char* value)
{
    const char* text = reinterpret_cast<const char*>(value);
    // A key that declares an element never reaches the switch below.
    if (Element* element = AddElem(key)) {
        element->label = text;
        return true;
    }
    switch (getKey(key)) {
        case KEY_PANEL:
            getPanelPos(text);
            return true;
        case KEY_TITLE:
            label = text;
            return true;
        case KEY_CANCEL:
            // An empty value stores null and so removes the button, while leaving the key out
            // keeps "CANCEL".
            cancelLabel = text[0] != '\0' ? text : nullptr;
            return true;
        case KEY_DONE:
            doneLabel = text[0] != '\0' ? text : nullptr;
            return true;
        case KEY_DIV:
            defaultDivider = realValue(text);
            return true;
        case KEY_MIN:
            defaultMin = integerValue(text);
            return true;
        case KEY_MAX:
            defaultMax = integerValue(text);
            return true;
        case KEY_TIMEOUT: {
            int32 seconds = 0;
            // "30" gives 30; "0", "-5" and a text that is no number all give 0, which also clears
            // a timeout set earlier.
            timeout = wholeNumber(text, seconds) && seconds > 0 ? seconds : 0;
            if (timeout == 0)
                warn("timeout %s is not a whole number of seconds above 0; ignored",
                    quoted(text).c_str());
            return true;
        }
        case KEY_WIDTH:
        case KEY_HEIGHT:
        case KEY_POS:
            // Element stores these in the panel's own fields, from which AddElem copies them.
            return Element::AddPair(key, value);
        default:
            return false;
    }
}

Element* PanelElem::AddKey(const unsigned char* key)
{
    return AddElem(key);
}

Element* PanelElem::AddElem(const unsigned char* key)
{
    const ElementKind* kind = kindDeclaredBy(getKey(key));
    if (kind == nullptr)
        return nullptr;
    Element* element = kind->make(this);
    children.AddItem(element);
    element->placement = placement;
    element->offsetX = offsetX;
    element->offsetY = offsetY;
    element->width = width;
    element->height = height;
    return element;
}

bool PanelElem::getPanelPos(const char* value)
{
    char buffer[kPosBufferSize];
    char* words[kMaxPosWords];
    int count = splitPosWords(value, buffer, words);
    if (count == 0)
        return false;
    // Both start from 100, so a value of "40" gives x 40 and y 100.
    int32 x = 100;
    int32 y = 100;
    convertOffset(words[0], x);
    if (count > 1)
        convertOffset(words[1], y);
    for (int i = 2; i < count; i++)
        warn("panel %s: %s means nothing there; ignored", quoted(value).c_str(),
            quoted(words[i]).c_str());
    windowX = float(x);
    windowY = float(y);
    return true;
}
