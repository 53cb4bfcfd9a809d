// A new window's first frame, drawn where the user will see it and as soon
// as that is possible: FLTK by itself draws a new window only once its
// Expose has come back, and the loop opens the input method before it reads
// that Expose, so the user would look at an empty window meanwhile.
//
// Without a window manager the window is on the screen as soon as the map
// request is served: the frame goes out right behind the map. A window
// manager takes the map request over and shows the window only once it has
// framed it; a frame drawn before that is lost (the window is not viewable,
// there is nothing to keep it), and what the user sees comes with the first
// Expose. Under a manager the Expose is then awaited here and the window
// drawn at once, so that the content is final as soon as the manager shows
// it, before the input method is opened.
#pragma once

class Fl_Window;

namespace host {

// Right behind the first show() of a top-level window, on the loop's
// thread with the native lock held. Returns once the frame is on its way:
// at once without a window manager; under one, when the manager has shown
// the window, or after a bounded wait when it does not (a manager that
// keeps a new window hidden or iconic). No key can have reached the window
// before it is shown, so none is read ahead of the input method.
void drawFirstFrame(Fl_Window* window);

} // namespace host
