// How the panel writes its answers. Lines, the default, is one line per
// control in the order declared, for a script that reads by position. The
// other two give each answer under its control's key (its name, else its
// label): one JSON object on one line, or one NAME='value' line per control
// for a POSIX shell's eval.
#pragma once

enum class AnswerFormat { Lines, Json, Shell };

// The format a --format word names ("lines", "json", "shell"); false for
// any other word, leaving format as it was.
bool parseAnswerFormat(const char* word, AnswerFormat* format);
