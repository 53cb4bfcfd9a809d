// Opens the panel described by the element tree: called by the directive
// reader once, at the end of a good directive.
#pragma once

class PanelElem;

void buildPanel(PanelElem* panel);

// True once the panel could not write its answers, for another reason than
// a reader that has gone away; it has said so on standard error, and the
// run is to end with status 1.
bool answersFailed();

// The status the panel asks the run to end with: 5 when its timeout ended
// it, a button's own status when that button ended it, else 0.
int panelExitStatus();
