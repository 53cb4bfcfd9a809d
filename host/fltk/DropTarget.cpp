// The target's side of XDND, as this file follows it. Every message is a
// ClientMessage of format 32 whose first word is the sender's window; the
// version in XdndEnter is not read, every message is read as the current
// version writes it.
//
//   XdndEnter (source, version << 24 | more types, type, type, type)
//       A new drag: what the last one left is dropped. The types offered
//       are the three in the message or, when bit 0 is set, the source's
//       XdndTypeList. text/uri-list makes it a drag of files; else the
//       best text type it offers (textTypes) a drag of text; else a drag
//       of nothing this target takes.
//   XdndPosition (source, 0, rootX << 16 | rootY, time, action)
//       Answered with XdndStatus (target, accepted | 2, 0, 0, copy or 0);
//       bit 1 asks for a position on every move.
//       Files: the first position asks for XdndSelection as text/uri-list
//       at its time; its status waits until the list's first entry is
//       known, and every later one until the view under the pointer has
//       answered in its window's thread. Text: the field under the pointer
//       gets FLTK's FL_DND_ENTER, FL_DND_DRAG and FL_DND_LEAVE and answers
//       at once. Other: refused.
//   XdndLeave (source)
//       The drag ends unanswered; a field under the pointer is left.
//   XdndDrop (source, 0, time)
//       Answered once with XdndFinished (target, taken, copy or 0).
//       Files: once the first entry is known and no question is out, a
//       drop the last status accepted is put to the view again, which is
//       handed the message when it still accepts. Text the last status
//       accepted: FL_DND_RELEASE, then XdndSelection is asked for in the
//       chosen type at the drop's time. Anything else is finished refused
//       at once.
//   The selection's arrival (SelectionNotify and, for INCR, PropertyNotify
//   on the transfer's own window)
//       Files: read until the first entry decides; the rest of a long list
//       is taken and thrown away. Text: when it has all come, it is pasted
//       into the field (FL_PASTE, STRING read as Latin-1) and the drop
//       finished; a failed transfer or a text over kLongestText is refused.
//
// Messages from any window but the current drag's source, and those that
// come after the drag has ended, are taken and ignored. XdndStatus and
// XdndFinished reach FLTK's own drags as a source and stay FLTK's.

#include "host/fltk/DropTarget.h"

#include "host/app/AppDefs.h"
#include "host/app/Application.h"
#include "host/app/Message.h"
#include "host/driver/Loop.h"
#include "host/fltk/Density.h"
#include "host/fltk/SelectionTransfer.h"
#include "host/fltk/UriList.h"
#include "host/fltk/WidgetPeer.h"
#include "host/interface/View.h"
#include "host/interface/Window.h"
#include "host/storage/Entry.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Window.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

namespace {

// How much of a list of files is read at most: far more than the longest
// first entry (a path of PATH_MAX bytes, every byte escaped, and a host).
constexpr size_t kListStart = 64 * 1024;
// The longest text taken from a drop; a longer one is refused rather than
// cut.
constexpr size_t kLongestText = 1024 * 1024;

Atom atom(const char* name)
{
    return XInternAtom(fl_display, name, False);
}

// The text types taken, the best first.
std::vector<Atom> textTypes()
{
    return {atom("UTF8_STRING"), atom("text/plain;charset=utf-8"), atom("text/plain;charset=UTF-8"),
        atom("text/plain"), atom("STRING")};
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

BView* viewUnder(BWindow* window, BPoint point)
{
    for (int32 i = window->CountChildren() - 1; i >= 0; i--) {
        if (BView* hit = viewAt(window->ChildAt(i), point))
            return hit;
    }
    return nullptr;
}

// The deepest shown widget under (x, y), in the coordinates of the group's
// children, the last child first, as they are drawn on top.
Fl_Widget* widgetUnder(Fl_Group* group, int x, int y)
{
    for (int i = group->children() - 1; i >= 0; i--) {
        Fl_Widget* child = group->child(i);
        if (!child->visible() || x < child->x() || x >= child->x() + child->w() || y < child->y()
            || y >= child->y() + child->h())
            continue;
        if (Fl_Group* inner = child->as_group()) {
            // A window's children count from its own corner.
            bool window = inner->as_window() != nullptr;
            Fl_Widget* hit
                = widgetUnder(inner, window ? x - inner->x() : x, window ? y - inner->y() : y);
            return hit ? hit : child;
        }
        return child;
    }
    return nullptr;
}

BWindow* windowFor(Window xid, Fl_Window** native)
{
    if (!be_app)
        return nullptr;
    for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
        Fl_Window* candidate = nativeWindow(window);
        if (candidate && candidate->shown() && fl_xid(candidate) == xid) {
            *native = candidate;
            return window;
        }
    }
    return nullptr;
}

// The answer of a window's thread, handed back to the loop's thread. A
// question the window never gets to (it closed first) is answered no.
class Answer {
public:
    explicit Answer(std::function<void(bool)> take) : fTake(std::move(take)) {}
    ~Answer()
    {
        if (fTake)
            Give(false);
    }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    void Give(bool yes)
    {
        std::function<void(bool)> take = std::move(fTake);
        fTake = nullptr;
        runOnLoopThread([take, yes] { take(yes); });
    }

private:
    std::function<void(bool)> fTake;
};

// Runs an FLTK drag-and-drop or paste event through the input, as FLTK's
// own dispatch would, at the root point.
int sendToInput(Fl_Input_* input, int event, int rootX, int rootY, const std::string* text)
{
    Fl_Window* window = input->window();
    Fl::e_x_root = rootX;
    Fl::e_y_root = rootY;
    Fl::e_x = window ? rootX - window->x_root() : rootX;
    Fl::e_y = window ? rootY - window->y_root() : rootY;
    if (!text)
        return input->handle(event);
    std::string copy = *text;
    char* savedText = Fl::e_text;
    int savedLength = Fl::e_length;
    const char* savedType = Fl::e_clipboard_type;
    Fl::e_text = &copy[0];
    Fl::e_length = int(copy.size());
    Fl::e_clipboard_type = Fl::clipboard_plain_text;
    int handled = input->handle(event);
    Fl::e_text = savedText;
    Fl::e_length = savedLength;
    Fl::e_clipboard_type = savedType;
    return handled;
}

class Drag {
public:
    // Takes the events that belong to a drop on one of our windows (returns
    // 1); leaves every other event to FLTK (returns 0).
    int Handle(XEvent* event);

private:
    enum class Kind { Other, Files, Text };

    // One function per message from the source, and one for the selection.
    void xdndEnter(const XClientMessageEvent& client);
    void xdndPosition(const XClientMessageEvent& client);
    void xdndLeave();
    void xdndDrop(const XClientMessageEvent& client);
    void selectionArrived();

    void begin(const XClientMessageEvent& client);
    std::vector<Atom> offeredTypes(const XClientMessageEvent& client) const;

    // Files: the message put to the view under the pointer, in its
    // window's thread; it says whether it would take it and, when deliver
    // is set and it would, is handed it. The answer comes back through then.
    void filesPosition();
    void filesDrop();
    void listKnown();
    void putToView(bool deliver, void (Drag::*then)(unsigned, bool));
    void answered(unsigned serial, bool accepted);
    void delivered(unsigned serial, bool taken);
    void dropWhenReady();

    // Text: the field under the pointer, told as FLTK would tell it.
    void textPosition();
    void textDrop();
    void leaveInput();
    void textArrived();

    void sendToSource(Atom type, long d1, long d2, long d3, long d4);
    void sendStatus(bool accepted);
    void finish(bool taken);

    unsigned fSerial = 0; // answers meant for an older drag are dropped
    bool fActive = false;
    Kind fKind = Kind::Other;
    Window fSource = 0;
    Window fTarget = 0;
    int fRootX = 0;
    int fRootY = 0;
    Time fTime = CurrentTime;
    bool fAccepted = false; // what the last status said
    bool fDropped = false;  // XdndDrop came and is not answered yet
    std::unique_ptr<SelectionTransfer> fTransfer;

    bool fFetched = false;              // files: the list was asked for
    bool fKnown = false;                // its first entry is known
    std::unique_ptr<BMessage> fMessage; // when it names a local file
    bool fStatusOwed = false;           // a position waits for the list
    int fAsking = 0;                    // questions out in a window's thread

    Atom fTextType = None;                     // text: the type asked for at the drop
    std::unique_ptr<Fl_Widget_Tracker> fInput; // the field under the pointer
};

int Drag::Handle(XEvent* event)
{
    if (fTransfer && (event->type == SelectionNotify || event->type == PropertyNotify)) {
        Window window = event->type == SelectionNotify ? event->xselection.requestor
                                                       : event->xproperty.window;
        if (window != fTransfer->RequestorWindow())
            return 0;
        fTransfer->Handle(*event);
        selectionArrived();
        return 1;
    }
    if (event->type != ClientMessage)
        return 0;
    const XClientMessageEvent& client = event->xclient;
    Atom type = client.message_type;
    if (type == atom("XdndEnter")) {
        xdndEnter(client);
        return 1;
    }
    // What reaches FLTK's own drags as a source stays FLTK's.
    bool targetSide
        = type == atom("XdndPosition") || type == atom("XdndLeave") || type == atom("XdndDrop");
    if (!targetSide)
        return 0;
    if (!fActive || Window(client.data.l[0]) != fSource)
        return 1;
    if (type == atom("XdndPosition"))
        xdndPosition(client);
    else if (type == atom("XdndLeave"))
        xdndLeave();
    else
        xdndDrop(client);
    return 1;
}

void Drag::xdndEnter(const XClientMessageEvent& client)
{
    begin(client);
    std::vector<Atom> offered = offeredTypes(client);
    auto offers = [&](Atom type) {
        return std::find(offered.begin(), offered.end(), type) != offered.end();
    };
    if (offers(atom("text/uri-list"))) {
        fKind = Kind::Files;
        return;
    }
    for (Atom type : textTypes()) {
        if (offers(type)) {
            fKind = Kind::Text;
            fTextType = type;
            return;
        }
    }
}

void Drag::xdndPosition(const XClientMessageEvent& client)
{
    fRootX = int((client.data.l[2] >> 16) & 0xffff);
    fRootY = int(client.data.l[2] & 0xffff);
    fTime = client.data.l[3] ? Time(client.data.l[3]) : CurrentTime;
    switch (fKind) {
        case Kind::Files:
            filesPosition();
            break;
        case Kind::Text:
            textPosition();
            break;
        case Kind::Other:
            fAccepted = false;
            sendStatus(false);
            break;
    }
}

void Drag::xdndLeave()
{
    leaveInput();
    fActive = false;
    fTransfer.reset();
}

void Drag::xdndDrop(const XClientMessageEvent& client)
{
    if (client.data.l[2])
        fTime = Time(client.data.l[2]);
    // A drag of files that never had a position has no list to drop.
    if (fKind == Kind::Files && fFetched)
        filesDrop();
    else if (fKind == Kind::Text)
        textDrop();
    else
        finish(false);
}

void Drag::selectionArrived()
{
    if (fActive && fKind == Kind::Files && !fKnown)
        listKnown();
    else if (fActive && fKind == Kind::Text && fDropped && fTransfer->Ended())
        textArrived();
    // Once nothing more will come, the window can go; a long list of files
    // is taken to its end, after its first entry decided.
    if (fTransfer && fTransfer->Ended() && (fKnown || !fActive || fKind != Kind::Files))
        fTransfer.reset();
}

void Drag::begin(const XClientMessageEvent& client)
{
    leaveInput();
    fSerial++;
    fActive = true;
    fKind = Kind::Other;
    fSource = Window(client.data.l[0]);
    fTarget = client.window;
    fAccepted = false;
    fDropped = false;
    fTransfer.reset();
    fFetched = false;
    fKnown = false;
    fMessage.reset();
    fStatusOwed = false;
    fAsking = 0;
    fTextType = None;
}

std::vector<Atom> Drag::offeredTypes(const XClientMessageEvent& client) const
{
    std::vector<Atom> offered;
    if (!(client.data.l[1] & 1)) {
        for (int i = 2; i < 5; i++) {
            if (client.data.l[i])
                offered.push_back(Atom(client.data.l[i]));
        }
        return offered;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(fl_display, fSource, atom("XdndTypeList"), 0, 0x8000, False, XA_ATOM,
            &type, &format, &count, &left, &data)
            == Success
        && data) {
        if (format == 32) {
            const long* types = reinterpret_cast<const long*>(data);
            offered.assign(types, types + count);
        }
        XFree(data);
    }
    return offered;
}

void Drag::filesPosition()
{
    if (!fFetched) {
        // The list is fetched once, at the first position, with its time.
        fFetched = true;
        fTransfer = std::make_unique<SelectionTransfer>(fl_display, atom("XdndSelection"),
            atom("text/uri-list"), fTime, std::vector<Atom>{atom("text/uri-list")}, kListStart);
    }
    if (!fKnown) {
        fStatusOwed = true;
        return;
    }
    putToView(false, &Drag::answered);
}

void Drag::filesDrop()
{
    fDropped = true;
    dropWhenReady();
}

void Drag::listKnown()
{
    std::string path;
    UriListStart start = firstLocalPath(fTransfer->Kept(), fTransfer->Ended(), &path);
    if (fTransfer->Failed()
        || (start == UriListStart::Pending && fTransfer->Kept().size() >= kListStart))
        start = UriListStart::Refused;
    if (start == UriListStart::Pending)
        return;
    fKnown = true;
    // Only the first entry is looked up, however long the list.
    entry_ref ref;
    if (start == UriListStart::Local && get_ref_for_path(path.c_str(), &ref) == B_OK) {
        fMessage = std::make_unique<BMessage>(B_SIMPLE_DATA);
        fMessage->AddRef("refs", &ref);
    }
    if (fStatusOwed) {
        fStatusOwed = false;
        putToView(false, &Drag::answered);
    }
    dropWhenReady();
}

void Drag::putToView(bool deliver, void (Drag::*then)(unsigned, bool))
{
    fAsking++;
    Fl_Window* native = nullptr;
    BWindow* window = fMessage ? windowFor(fTarget, &native) : nullptr;
    if (!window) {
        (this->*then)(fSerial, false);
        return;
    }
    // The views' coordinates are those of a 96-dpi screen.
    float scale = displayScale();
    BPoint point(
        float(fRootX - native->x_root()) / scale, float(fRootY - native->y_root()) / scale);
    BMessage message(*fMessage);
    message.SetDropped(true, float(fRootX), float(fRootY));
    unsigned serial = fSerial;
    auto answer
        = std::make_shared<Answer>([this, serial, then](bool yes) { (this->*then)(serial, yes); });
    runInWindow(window, [window, point, message, deliver, answer]() mutable {
        BView* view = viewUnder(window, point);
        bool yes = view && view->AcceptsDrop(&message);
        if (yes && deliver)
            view->MessageReceived(&message);
        answer->Give(yes);
    });
}

void Drag::answered(unsigned serial, bool accepted)
{
    if (serial != fSerial)
        return;
    fAsking--;
    if (!fActive)
        return;
    fAccepted = accepted;
    sendStatus(accepted);
    dropWhenReady();
}

void Drag::delivered(unsigned serial, bool taken)
{
    if (serial != fSerial)
        return;
    fAsking--;
    if (fActive)
        finish(taken);
}

void Drag::dropWhenReady()
{
    if (!fActive || !fDropped || !fKnown || fStatusOwed || fAsking > 0)
        return;
    fDropped = false;
    if (!fAccepted) {
        finish(false);
        return;
    }
    putToView(true, &Drag::delivered);
}

void Drag::textPosition()
{
    Fl_Window* native = nullptr;
    Fl_Widget* widget = windowFor(fTarget, &native)
        ? widgetUnder(native, fRootX - native->x_root(), fRootY - native->y_root())
        : nullptr;
    Fl_Input_* input = dynamic_cast<Fl_Input_*>(widget);
    if (input && (!input->active_r() || input->readonly()))
        input = nullptr;
    Fl_Widget* current = fInput ? fInput->widget() : nullptr;
    if (input != current) {
        leaveInput();
        if (input && sendToInput(input, FL_DND_ENTER, fRootX, fRootY, nullptr))
            fInput = std::make_unique<Fl_Widget_Tracker>(input);
    }
    bool accepted = fInput && fInput->widget()
        && sendToInput(
            static_cast<Fl_Input_*>(fInput->widget()), FL_DND_DRAG, fRootX, fRootY, nullptr);
    fAccepted = accepted;
    sendStatus(accepted);
}

void Drag::textDrop()
{
    Fl_Input_* input = fInput ? static_cast<Fl_Input_*>(fInput->widget()) : nullptr;
    if (!fAccepted || !input) {
        finish(false);
        return;
    }
    sendToInput(input, FL_DND_RELEASE, fRootX, fRootY, nullptr);
    fDropped = true;
    fTransfer = std::make_unique<SelectionTransfer>(
        fl_display, atom("XdndSelection"), fTextType, fTime, textTypes(), kLongestText + 1);
}

void Drag::leaveInput()
{
    if (fInput && fInput->widget())
        sendToInput(
            static_cast<Fl_Input_*>(fInput->widget()), FL_DND_LEAVE, fRootX, fRootY, nullptr);
    fInput.reset();
}

void Drag::textArrived()
{
    fDropped = false;
    Fl_Input_* input = fInput ? static_cast<Fl_Input_*>(fInput->widget()) : nullptr;
    fInput.reset();
    if (!input || fTransfer->Failed() || fTransfer->Total() > kLongestText) {
        finish(false);
        return;
    }
    std::string text = fTransfer->Kept();
    if (fTransfer->Type() == XA_STRING) {
        // STRING is Latin-1.
        std::string utf8(text.size() * 2 + 1, '\0');
        unsigned length
            = fl_utf8froma(&utf8[0], unsigned(utf8.size()), text.data(), unsigned(text.size()));
        utf8.resize(length);
        text = utf8;
    }
    finish(sendToInput(input, FL_PASTE, fRootX, fRootY, &text) != 0);
}

void Drag::sendToSource(Atom type, long d1, long d2, long d3, long d4)
{
    XEvent reply{};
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

void Drag::sendStatus(bool accepted)
{
    // Bit 1 asks for a position message on every move.
    sendToSource(atom("XdndStatus"), (accepted ? 1 : 0) | 2, 0, 0,
        accepted ? long(atom("XdndActionCopy")) : 0);
}

void Drag::finish(bool taken)
{
    sendToSource(
        atom("XdndFinished"), taken ? 1 : 0, taken ? long(atom("XdndActionCopy")) : 0, 0, 0);
    fActive = false;
    fDropped = false;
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

} // namespace host
