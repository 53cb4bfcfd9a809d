// Factories of the peers of the host's controls, one per kind of view.
#pragma once

class BButton;
class BCheckBox;
class BTextControl;
class BSlider;
class BStringView;
class BBox;
class BMenuBar;

namespace host {

class ViewPeer;

ViewPeer* makeButtonPeer();
ViewPeer* makeCheckBoxPeer();
ViewPeer* makeTextControlPeer();
ViewPeer* makeSliderPeer();
ViewPeer* makeStringViewPeer();
ViewPeer* makeBoxPeer();
ViewPeer* makeMenuBarPeer();

} // namespace host
