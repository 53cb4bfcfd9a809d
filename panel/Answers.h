// The answers of a panel, one per control in the order declared, and the
// three ways of writing them: lines (one line per control, for a script
// that reads by position), JSON (one object on one line) and shell (one
// NAME='value' line per control, for eval). A label has no answer.
//
// Under a key, a control answers by its name, else (JSON only) by its
// label; the keys must tell the controls apart, which checkAnswerKeys
// makes sure of before the panel opens.
#pragma once

#include "panel/AnswerFormat.h"

#include "host/support/SupportDefs.h"

#include <string>
#include <vector>

class Element;
class PanelElem;

struct Answer {
    enum Type { Text, Flag, Number };

    const Element* element;
    Type type;
    std::string text; // a text's value; for a flag, the label it answers with when on
    bool on;          // a flag's value: a check box checked, a button pressed
    int32 number;
};

// The format the panel writes in; lines until set.
void setAnswerFormat(AnswerFormat format);
AnswerFormat answerFormat();

// Whether every control of the panel has a key the format can write it
// under, and no two the same; false after one line on standard error.
// Lines need no keys.
bool checkAnswerKeys(const PanelElem* panel, AnswerFormat format);

// The answers written in the format, each line ending in a newline.
std::string formatAnswers(const std::vector<Answer>& answers, AnswerFormat format);
