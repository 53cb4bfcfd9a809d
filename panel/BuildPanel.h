// Opens the panel described by the element tree: called by the directive
// reader once, at the end of a good directive.
#pragma once

class PanelElem;

void buildPanel(PanelElem* panel);

// True once the panel could not write its answers, for another reason than
// a reader that has gone away; it has said so on standard error, and the
// run is to end with status 1.
bool answersFailed();
