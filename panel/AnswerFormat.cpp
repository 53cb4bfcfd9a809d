/*
 * Matches the word exactly, case included, against the three known spellings; word must not be
 * null, as strcmp reads it.
 */
#include "panel/AnswerFormat.h"

#include <cstring>

bool parseAnswerFormat(const char* word, AnswerFormat* format)
{
    if (strcmp(word, "lines") == 0)
        *format = AnswerFormat::Lines;
    else if (strcmp(word, "json") == 0)
        *format = AnswerFormat::Json;
    else if (strcmp(word, "shell") == 0)
        *format = AnswerFormat::Shell;
    else
        return false;
    return true;
}
