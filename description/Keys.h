// The keywords of the directive language. A keyword's code is its index in
// Keys; every keyword test goes through getKey.
#pragma once

enum KeyCode {
    KEY_PANEL = 0,
    KEY_TITLE,
    KEY_CANCEL,
    KEY_DONE,
    KEY_WIDTH,
    KEY_HEIGHT,
    KEY_POS,
    KEY_LABEL,
    KEY_INIT,
    KEY_DIV,
    KEY_MIN,
    KEY_MAX,
    KEY_ITEMS,
    KEY_TEXTCONTROL,
    KEY_MENU,
    KEY_BUTTON,
    KEY_CHECKBOX,
    KEY_SLIDER,
    KEY_COUNT // what getKey gives for a word that is no keyword
};

// The 18 keywords in code order, then null.
extern const char* const Keys[KEY_COUNT + 1];

// The code of the keyword equal to word (exact, case-sensitive), or KEY_COUNT.
int getKey(const unsigned char* word);
