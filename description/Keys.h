// The keywords of the directive language. A keyword's code is its index in
// Keys; every keyword test goes through getKey.
//
// The list below is the one place a keyword is written: it makes both the
// codes and Keys, so the two cannot drift apart. A new keyword is a new row
// at the end (the codes of the others stay as they are); a keyword that
// declares an element kind also gets its row in ElementKinds.
#pragma once

#define KNOBWORK_KEYWORDS(KEYWORD)                                                                 \
    KEYWORD(KEY_PANEL, "panel")                                                                    \
    KEYWORD(KEY_TITLE, "title")                                                                    \
    KEYWORD(KEY_CANCEL, "cancel")                                                                  \
    KEYWORD(KEY_DONE, "done")                                                                      \
    KEYWORD(KEY_WIDTH, "width")                                                                    \
    KEYWORD(KEY_HEIGHT, "height")                                                                  \
    KEYWORD(KEY_POS, "pos")                                                                        \
    KEYWORD(KEY_LABEL, "label")                                                                    \
    KEYWORD(KEY_INIT, "init")                                                                      \
    KEYWORD(KEY_DIV, "div")                                                                        \
    KEYWORD(KEY_MIN, "min")                                                                        \
    KEYWORD(KEY_MAX, "max")                                                                        \
    KEYWORD(KEY_ITEMS, "items")                                                                    \
    KEYWORD(KEY_TEXTCONTROL, "textcontrol")                                                        \
    KEYWORD(KEY_MENU, "menu")                                                                      \
    KEYWORD(KEY_BUTTON, "button")                                                                  \
    KEYWORD(KEY_CHECKBOX, "checkbox")                                                              \
    KEYWORD(KEY_SLIDER, "slider")                                                                  \
    KEYWORD(KEY_PASSWORD, "password")                                                              \
    KEYWORD(KEY_STATUS, "status")                                                                  \
    KEYWORD(KEY_TIMEOUT, "timeout")                                                                \
    KEYWORD(KEY_NAME, "name")                                                                      \
    KEYWORD(KEY_RADIO, "radio")                                                                    \
    KEYWORD(KEY_NUMBER, "number")                                                                  \
    KEYWORD(KEY_STEP, "step")                                                                      \
    KEYWORD(KEY_DIGITS, "digits")                                                                  \
    KEYWORD(KEY_FILE, "file")                                                                      \
    KEYWORD(KEY_DATE, "date")                                                                      \
    KEYWORD(KEY_MODE, "mode")                                                                      \
    KEYWORD(KEY_FILTER, "filter")                                                                  \
    KEYWORD(KEY_TIP, "tip")

enum KeyCode {
#define KNOBWORK_KEY_CODE(code, word) code,
    KNOBWORK_KEYWORDS(KNOBWORK_KEY_CODE)
#undef KNOBWORK_KEY_CODE
        KEY_COUNT // what getKey gives for a word that is no keyword
};

// The keywords in code order, then null.
extern const char* const Keys[KEY_COUNT + 1];

// The code of the keyword equal to word (exact, case-sensitive), or KEY_COUNT.
int getKey(const unsigned char* word);
