// A naive FLTK program with the panel's three controls: a text field, a
// three-item menu and a check box, then Cancel and Done in the last row.
// Done prints one line per control, as the panel does, and quits. It does
// nothing to start faster than FLTK does by itself: it is the yardstick.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>
#include <cstdio>

namespace {

Fl_Input* name;
Fl_Choice* menu;
Fl_Check_Button* verbose;

void done(Fl_Widget*, void*)
{
    std::printf(
        "%s\n%s\n%s\n", name->value(), menu->text(), verbose->value() ? verbose->label() : "");
    std::fflush(stdout);
    Fl::first_window()->hide();
}

void cancel(Fl_Widget*, void*)
{
    Fl::first_window()->hide();
}

} // namespace

int main()
{
    Fl_Window window(100, 100, 174, 90, "Ask");
    name = new Fl_Input(52, 2, 120, 20, "Name");
    menu = new Fl_Choice(2, 24, 100, 20);
    menu->add("a|b|c");
    menu->value(0);
    verbose = new Fl_Check_Button(2, 46, 100, 20, "Verbose");
    Fl_Button* cancelButton = new Fl_Button(2, 68, 66, 20, "CANCEL");
    cancelButton->callback(cancel);
    Fl_Button* doneButton = new Fl_Button(90, 68, 60, 20, "DONE");
    doneButton->callback(done);
    window.end();
    window.show();
    return Fl::run();
}
