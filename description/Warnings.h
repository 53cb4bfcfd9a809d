// What a reading says about the places where the reader or an element
// ignores or reinterprets what the directive wrote: a key that is no
// keyword or that the element does not take, a mapping or a list where
// none is taken, a value that does not convert. Each is one line on
// standard error, "knobwork: warning: line L, column C: ...", with the
// place of the node in question; the reading goes on as without it. The
// lines are written once the directive is accepted, before its panel
// opens: a directive that is refused says only why. Under --strict the
// first of them is an error instead, one line beginning
// "knobwork: line L, column C: ", and the reading stops there.
//
// The reader turns warnings on for one reading and tells where it is; the
// elements' conversions warn through the same calls, and say nothing when
// no reading has turned warnings on.
#pragma once

#include <string>

// For the length of one reading: warnings on (or off), and strict or not.
// The reading ends by writing its warnings when the directive was accepted,
// else by dropping them.
void beginWarnings(bool on, bool strict);
void endWarnings(bool accepted);

// The place the next warnings are about, counted from 1.
void setWarningPlace(int line, int column);

// One warning, a printf format, at the current place.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True once a strict reading has had its first warning, now its error.
bool warningRefused();

// A text as a warning shows it: in quotes, on one line (C escapes for
// control characters), and cut after 60 bytes.
std::string quoted(const char* text);
