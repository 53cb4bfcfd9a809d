/*
 * Copies FLTK's shown windows and their controls into plain structures for a reader on another
 * thread, and sends requests back the other way. One pass under the native lock maps widgets to
 * their peers, then walks each window's widget tree, asking the peers for their facts. Serials
 * link a copied control to its peer later, so no widget pointer leaves the lock.
 */
#include "host/fltk/AccessibleWindows.h"

#include "host/driver/Loop.h"
#include "host/fltk/WidgetPeer.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include <unordered_map>
#include <utility>

namespace host {

size_t byteOffset(const std::string& text, int characters)
{
    const char* start = text.data();
    const char* end = start + text.size();
    const char* at = start;
    // Stepping one byte on and then forward to the next character start crosses one whole
    // character: in "aéb", 2 characters take the offset from 0 to 1 to 3. A negative count gives
    // 0.
    for (int i = 0; i < characters && at < end; i++)
        at = fl_utf8fwd(at + 1, start, end);
    return size_t(std::min(at, end) - start);
}

int characterCount(const std::string& text, size_t bytes)
{
    bytes = std::min(bytes, text.size());
    return fl_utf_nb_char(reinterpret_cast<const unsigned char*>(text.data()), int(bytes));
}

namespace {

using PeerMap = std::unordered_map<const Fl_Widget*, WidgetPeer*>;

// Appends the controls under group in child order, descending through widgets of role Group. label
// is the name waiting for a control: the caller passes it in, and this function uses it up.
void readGroup(const Fl_Group* group, const PeerMap& peers, std::string* label,
    std::vector<AccessibleControl>* controls)
{
    Fl_Widget* focus = Fl::focus();
    for (int i = 0; i < group->children(); i++) {
        Fl_Widget* child = group->child(i);
        // A hidden view is not on the screen for a tool either.
        if (!child->visible())
            continue;
        auto found = peers.find(child);
        AccessibleControl control;
        if (found != peers.end()) {
            control.serial = found->second->Serial();
            AccessibleFacts& facts = control.facts;
            facts.x = child->x();
            facts.y = child->y();
            facts.width = child->w();
            facts.height = child->h();
            facts.enabled = child->active_r() != 0;
            facts.focused = focus && child->contains(focus);
            facts.focusable = child->visible_focus() != 0;
            // Describe runs after the general facts are filled in, so a peer can replace them with
            // its own.
            found->second->Describe(&facts);
        }
        // A widget without a peer keeps the default role Group, so it is not listed but its
        // children are still visited.
        AccessibleFacts& facts = control.facts;
        if (facts.role != AccessibleRole::Group) {
            if (facts.name.empty() && facts.role != AccessibleRole::Label && !label->empty())
                facts.name = std::move(*label);
            // The first control listed ends the label's reach, even if it had a name of its own,
            // so a frame's label does not jump to a later control.
            label->clear();
            controls->push_back(std::move(control));
            continue;
        }
        if (const Fl_Group* inner = child->as_group()) {
            // A group without a name passes the outer label on. It goes in as a copy, so what
            // happens to it inside leaves this level's label as it was.
            std::string innerLabel = facts.name.empty() ? *label : facts.name;
            readGroup(inner, peers, &innerLabel, controls);
        }
    }
}

} // namespace

std::vector<AccessibleWindow> readAccessibleWindows()
{
    // Held until the return, so the widget and peer pointers in the map stay valid for the whole
    // walk.
    NativeLock lock;
    PeerMap peers;
    for (WidgetPeer* peer : WidgetPeer::Live()) {
        if (const Fl_Widget* widget = peer->Widget())
            peers.emplace(widget, peer);
    }
    std::vector<AccessibleWindow> windows;
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        // A pop-up menu's list is part of its control, not a window.
        if (window->parent() || window->override() || !window->visible() || !window->shown())
            continue;
        AccessibleWindow read;
        read.id = fl_xid(window);
        read.title = window->label() ? window->label() : "";
        read.active = Fl::focus() && window->contains(Fl::focus());
        read.x = window->x();
        read.y = window->y();
        read.width = window->w();
        read.height = window->h();
        std::string label;
        readGroup(window, peers, &label, &read.controls);
        windows.push_back(std::move(read));
    }
    // Fl::first_window lists the window last shown or focused first.
    std::stable_sort(windows.begin(), windows.end(),
        [](const AccessibleWindow& a, const AccessibleWindow& b) { return a.id < b.id; });
    return windows;
}

// The request carries a serial because the peer may be deleted before the loop gets to it; a
// serial that finds no peer drops the request.
void requestAccessible(uint64_t serial, AccessibleRequest request)
{
    runOnLoopThread([serial, request = std::move(request)] {
        if (WidgetPeer* peer = WidgetPeer::FindSerial(serial))
            peer->Operate(request);
    });
}

} // namespace host
