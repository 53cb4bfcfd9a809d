// Drops from other programs (XDND). FLTK's own target hands any drop to the
// widget under the pointer as pasted text (URIs of files undecoded), cannot
// tell a file from a text, pastes a drop it refused into the focused field,
// and never tells the source that a drop was taken. So the drop target
// answers every drag itself:
//
// - A drag that offers text/uri-list is a drag of files. At its first
//   XdndPosition the list is fetched (SelectionTransfer) and read only as
//   far as its first entry (UriList), however long it is. When that entry
//   names a local file whose folder exists, a B_SIMPLE_DATA message, marked
//   as dropped, with that one reference in "refs", is put to the view under
//   the pointer in its window's thread: the view's AcceptsDrop tells
//   whether it would use it. At XdndDrop the view is asked again and, when
//   it still accepts, handed the message through MessageReceived.
// - A drag that offers text (UTF8_STRING, text/plain, STRING) goes to the
//   text field under the pointer, if any, as FLTK's own drag-and-drop
//   events and a paste (which makes the text one line); a drag over any
//   other widget is refused.
// - XdndStatus says "accepted" and XdndFinished says "taken" only when the
//   drop is used; every other drag is refused and every other drop ends
//   with the failure flag.
//
// No thread waits for another: the questions go to the window's thread and
// the answers come back to the loop's; a window that closes before it
// answers has refused.
#pragma once

namespace host {

// Installs the drop target; idempotent. Call with the native lock held.
void installDropTarget();

} // namespace host
