// Opens the panel described by the element tree: called by the directive
// reader once, at the end of a good directive.
#pragma once

class PanelElem;

void buildPanel(PanelElem* panel);
