// Files dropped from a file manager. FLTK hands any XDND drop to the widget
// under the pointer as pasted text (URIs of files undecoded, and text/plain
// preferred when a source offers both), so it cannot tell a file from a
// text. The drop target takes over every drag that offers text/uri-list:
// it answers the source itself, fetches the list, decodes the file:// URIs
// and delivers one B_SIMPLE_DATA message, marked as dropped, with a "refs"
// entry per file in the list's order, to the MessageReceived of the view
// under the pointer, in its window's thread. Drags that offer no URI list
// (plain text) are left to FLTK, whose text fields insert the text.
#pragma once

#include <string>
#include <vector>

namespace host {

// Installs the drop target; idempotent. Call with the native lock held.
void installDropTarget();

// The local paths of a text/uri-list body, in order: "file://" URIs of this
// machine (no host, "localhost" or this host's name) with percent-escapes
// decoded; comment lines, other schemes and other hosts are skipped.
std::vector<std::string> pathsFromUriList(const std::string& body);

} // namespace host
