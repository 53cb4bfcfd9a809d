// A drag source for tests: it plays the part of a file manager in the XDND
// protocol. It owns a window of its own, offers data of some types, sends
// XdndEnter, XdndPosition and XdndDrop to a target window, answers the
// target's SelectionRequest for XdndSelection (at once or by INCR, as it is
// told) and waits for XdndFinished.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct XdndOffer {
    std::string type; // an X atom name: "text/uri-list", "text/plain", ...
    std::string data; // the bytes handed over for that type
};

// How the source behaves; the defaults are those of a well-behaved one.
struct XdndOptions {
    size_t incrPiece = 0;         // > 0: the data goes by INCR, in pieces of this size
    int format = 8;               // the property format the data is written in (8 or 32)
    bool otherProperty = false;   // the data goes on another property than the one asked
    bool dropWhenRefused = false; // drops even after the target refused, as some sources do
    int timeoutMs = 10000;        // gives up after this long
};

struct XdndResult {
    bool accepted = false;  // the target's last XdndStatus said it would take the drop
    bool finished = false;  // XdndFinished arrived
    bool taken = false;     // it said the drop was taken (bit 0 of its flags)
    bool requested = false; // the target asked for the data
    std::string requestedType;
    bool incrEnded = false; // an INCR transfer ran to its empty last piece
    std::string error;      // what went wrong, for the test's message
};

// Drags the offers onto the top-level window `target` (an X window id) at
// the root coordinates (rootX, rootY) and drops them there: after a refusal
// only when options.dropWhenRefused, else it leaves. When the target has
// taken the drop, an INCR transfer still running is served to its end.
// Opens its own connection to the display named by DISPLAY.
XdndResult xdndDrop(unsigned long target, int rootX, int rootY,
    const std::vector<XdndOffer>& offers, const XdndOptions& options = {});

// A text/uri-list body for paths: file:// URIs, bytes outside the unreserved
// set percent-escaped, lines ended with CR LF.
std::string uriListFor(const std::vector<std::string>& paths);

} // namespace testsupport
