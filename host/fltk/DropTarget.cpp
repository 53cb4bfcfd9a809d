#include "host/fltk/DropTarget.h"

#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/fltk/Loop.h"
#include "host/fltk/WindowPeer.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "host/storage/Entry.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <unistd.h>

namespace host {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0
            && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool isLocalHost(const std::string& host)
{
    if (host.empty() || host == "localhost")
        return true;
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 && host == name;
}

entry_ref refFor(const std::string& path)
{
    entry_ref ref;
    if (get_ref_for_path(path.c_str(), &ref) == B_OK)
        return ref;
    // A file whose folder is gone still names a place; BPath tells the
    // receiver that it does not resolve.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return entry_ref("", path.c_str());
    std::string directory = slash == 0 ? "/" : path.substr(0, slash);
    return entry_ref(directory.c_str(), path.substr(slash + 1).c_str());
}

// The deepest shown view under point (in the coordinates of the views'
// parent), the last added first, as they are drawn on top.
BView* viewAt(BView* view, BPoint point)
{
    if (view->IsHidden())
        return nullptr;
    BRect frame = view->Frame();
    if (point.x < frame.left || point.x >= frame.right || point.y < frame.top
        || point.y >= frame.bottom)
        return nullptr;
    BPoint inside(point.x - frame.left, point.y - frame.top);
    for (int32 i = view->CountChildren() - 1; i >= 0; i--) {
        if (BView* hit = viewAt(view->ChildAt(i), inside))
            return hit;
    }
    return view;
}

Fl_Window* nativeWindowOf(BWindow* window)
{
    if (!window->Peer())
        return nullptr;
    Fl_Group* group = window->Peer()->ContentGroup();
    if (!group)
        return nullptr;
    return group->as_window() ? group->as_window() : group->window();
}

BWindow* windowFor(Window xid, Fl_Window** native)
{
    if (!be_app)
        return nullptr;
    for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
        Fl_Window* candidate = nativeWindowOf(window);
        if (candidate && candidate->shown() && fl_xid(candidate) == xid) {
            *native = candidate;
            return window;
        }
    }
    return nullptr;
}

class Drag {
public:
    int Handle(XEvent* event);

private:
    Atom atom(const char* name) { return XInternAtom(fl_display, name, False); }
    bool offersUriList(const XClientMessageEvent& enter);
    BView* viewUnder(int rootX, int rootY, BWindow** window);
    void sendToSource(Atom type, long d1, long d2, long d3, long d4);
    void finish(bool accepted);
    void deliver(const std::string& body);

    bool fActive = false;
    bool fAccepted = false;
    bool fAwaitingData = false;
    Window fSource = 0;
    Window fTarget = 0;
    int fRootX = 0;
    int fRootY = 0;
};

bool Drag::offersUriList(const XClientMessageEvent& enter)
{
    Atom uriList = atom("text/uri-list");
    if (enter.data.l[1] & 1) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(fl_display, Window(enter.data.l[0]), atom("XdndTypeList"), 0,
                0x8000, False, XA_ATOM, &type, &format, &count, &left, &data) == Success
            && data) {
            if (format == 32) {
                const long* types = reinterpret_cast<const long*>(data);
                for (unsigned long i = 0; i < count; i++)
                    found = found || Atom(types[i]) == uriList;
            }
            XFree(data);
        }
        return found;
    }
    for (int i = 2; i < 5; i++) {
        if (Atom(enter.data.l[i]) == uriList)
            return true;
    }
    return false;
}

BView* Drag::viewUnder(int rootX, int rootY, BWindow** window)
{
    Fl_Window* native = nullptr;
    BWindow* found = windowFor(fTarget, &native);
    if (!found)
        return nullptr;
    *window = found;
    BPoint point(float(rootX - native->x_root()), float(rootY - native->y_root()));
    for (int32 i = found->CountChildren() - 1; i >= 0; i--) {
        if (BView* hit = viewAt(found->ChildAt(i), point))
            return hit;
    }
    return nullptr;
}

void Drag::sendToSource(Atom type, long d1, long d2, long d3, long d4)
{
    XEvent reply {};
    reply.xclient.type = ClientMessage;
    reply.xclient.display = fl_display;
    reply.xclient.window = fSource;
    reply.xclient.message_type = type;
    reply.xclient.format = 32;
    reply.xclient.data.l[0] = long(fTarget);
    reply.xclient.data.l[1] = d1;
    reply.xclient.data.l[2] = d2;
    reply.xclient.data.l[3] = d3;
    reply.xclient.data.l[4] = d4;
    XSendEvent(fl_display, fSource, False, NoEventMask, &reply);
    XFlush(fl_display);
}

void Drag::finish(bool accepted)
{
    sendToSource(atom("XdndFinished"), accepted ? 1 : 0,
        accepted ? long(atom("XdndActionCopy")) : 0, 0, 0);
    fActive = false;
    fAccepted = false;
    fAwaitingData = false;
}

void Drag::deliver(const std::string& body)
{
    BWindow* window = nullptr;
    BView* view = viewUnder(fRootX, fRootY, &window);
    if (!view)
        return;
    BMessage message(B_SIMPLE_DATA);
    message.SetDropped(true, float(fRootX), float(fRootY));
    for (const std::string& path : pathsFromUriList(body)) {
        entry_ref ref = refFor(path);
        message.AddRef("refs", &ref);
    }
    runInView(view, [view, message]() mutable { view->MessageReceived(&message); });
}

int Drag::Handle(XEvent* event)
{
    if (event->type == ClientMessage) {
        const XClientMessageEvent& client = event->xclient;
        Atom type = client.message_type;
        if (type == atom("XdndEnter")) {
            fActive = offersUriList(client);
            fAccepted = false;
            fAwaitingData = false;
            if (!fActive)
                return 0;
            fSource = Window(client.data.l[0]);
            fTarget = client.window;
            return 1;
        }
        if (!fActive || Window(client.data.l[0]) != fSource)
            return 0;
        if (type == atom("XdndPosition")) {
            fRootX = int((client.data.l[2] >> 16) & 0xffff);
            fRootY = int(client.data.l[2] & 0xffff);
            BWindow* window = nullptr;
            fAccepted = viewUnder(fRootX, fRootY, &window) != nullptr;
            // Bit 1 asks for a position message on every move.
            sendToSource(atom("XdndStatus"), (fAccepted ? 1 : 0) | 2, 0, 0,
                fAccepted ? long(atom("XdndActionCopy")) : 0);
            return 1;
        }
        if (type == atom("XdndLeave")) {
            fActive = false;
            return 1;
        }
        if (type == atom("XdndDrop")) {
            if (!fAccepted) {
                finish(false);
                return 1;
            }
            fAwaitingData = true;
            XConvertSelection(fl_display, atom("XdndSelection"), atom("text/uri-list"),
                atom("KNOBWORK_DROP"), fTarget, Time(client.data.l[2]));
            XFlush(fl_display);
            return 1;
        }
        return 0;
    }
    if (event->type == SelectionNotify && fAwaitingData
        && event->xselection.requestor == fTarget
        && event->xselection.selection == atom("XdndSelection")) {
        const XSelectionEvent& notify = event->xselection;
        if (notify.property == None) {
            finish(false);
            return 1;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        std::string body;
        if (XGetWindowProperty(fl_display, fTarget, notify.property, 0, 0x400000, True,
                AnyPropertyType, &type, &format, &count, &left, &data) == Success && data) {
            if (format == 8)
                body.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        deliver(body);
        finish(true);
        return 1;
    }
    return 0;
}

Drag gDrag;

int handleSystemEvent(void* event, void*)
{
    return gDrag.Handle(static_cast<XEvent*>(event));
}

} // namespace

void installDropTarget()
{
    static bool installed = false;
    if (!installed) {
        Fl::add_system_handler(handleSystemEvent, nullptr);
        installed = true;
    }
}

std::vector<std::string> pathsFromUriList(const std::string& body)
{
    std::vector<std::string> paths;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.compare(0, 7, "file://") == 0) {
            size_t slash = line.find('/', 7);
            if (slash == std::string::npos)
                continue;
            if (!isLocalHost(line.substr(7, slash - 7)))
                continue;
            std::string path = percentDecoded(line.substr(slash));
            if (!path.empty())
                paths.push_back(path);
        } else if (line[0] == '/') {
            // Some sources list bare paths.
            paths.push_back(line);
        }
    }
    return paths;
}

} // namespace host
