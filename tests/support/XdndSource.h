// A drag source for tests: it plays the part of a file manager in the XDND
// protocol. It owns a window of its own, offers data of some types, sends
// XdndEnter, XdndPosition and XdndDrop to a target window, answers the
// target's SelectionRequest for XdndSelection and waits for XdndFinished.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct XdndOffer {
    std::string type;   // an X atom name: "text/uri-list", "text/plain", ...
    std::string data;   // the bytes handed over for that type
};

struct XdndResult {
    bool accepted = false;    // the target said it would take the drop
    bool finished = false;    // XdndFinished arrived
    bool requested = false;   // the target asked for the data
    std::string requestedType;
    std::string error;        // what went wrong, for the test's message
};

// Drags the offers onto the top-level window `target` (an X window id) at
// the root coordinates (rootX, rootY) and drops them there. Opens its own
// connection to the display named by DISPLAY. Gives up after timeoutMs.
XdndResult xdndDrop(unsigned long target, int rootX, int rootY,
    const std::vector<XdndOffer>& offers, int timeoutMs = 10000);

// A text/uri-list body for paths: file:// URIs, bytes outside the unreserved
// set percent-escaped, lines ended with CR LF.
std::string uriListFor(const std::vector<std::string>& paths);

} // namespace testsupport
