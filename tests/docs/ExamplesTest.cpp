// The shipped example directives, read by the real reader: each must give
// the panel its opening comment describes, and a Done pressed without
// touching anything must print the lines the comment promises. A misspelt
// keyword is dropped silently by the reader, so only a reading like this
// one notices it.
#include "description/ButtonElem.h"
#include "description/CheckBoxElem.h"
#include "description/DateElem.h"
#include "description/FileElem.h"
#include "description/DirectiveReader.h"
#include "description/Element.h"
#include "description/ElementKinds.h"
#include "description/MenuElem.h"
#include "description/NumberElem.h"
#include "description/PanelElem.h"
#include "description/SliderElem.h"
#include "description/TextCtrlElem.h"

#include "host/driver/NumberRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Set by the buildPanel at the end of the file and shared by all the cases, so a test must clear
// both variables before it parses.
PanelElem* gBuilt = nullptr;
int gBuilds = 0;

// Streaming a null char pointer is not allowed, so null becomes a word first. There are no quotes,
// so a label that really reads "null" would look the same.
std::string text(const char* s)
{
    return s ? s : "null";
}

// A value outside the five known placements gives "?", which makes the comparison with the
// expected tree fail visibly instead of passing for a real placement.
const char* placeName(int32 placement)
{
    switch (placement) {
        case PLACE_NONE:
            return "none";
        case PLACE_RIGHT:
            return "right";
        case PLACE_BELOW:
            return "below";
        case PLACE_RIGHT_AT_TOP:
            return "right-top";
        case PLACE_BELOW_AT_LEFT:
            return "below-left";
    }
    return "?";
}

// One line per element: kind, placement with offsets, size, label, and the
// fields of its kind that the example sets.
std::string dump(const PanelElem* panel)
{
    // The result is compared as one exact text with the tree of an ExampleCase, so a change to the
    // wording, spacing or order of fields here means changing the table too. Only the panel's
    // direct children are listed.
    std::ostringstream out;
    out << "panel title=" << text(panel->label) << " cancel=" << text(panel->cancelLabel)
        << " done=" << text(panel->doneLabel) << " at=" << panel->windowX << "," << panel->windowY
        << "\n";
    for (int32 i = 0; i < panel->children.CountItems(); i++) {
        const auto* e = static_cast<const Element*>(panel->children.ItemAt(i));
        out << kindOf(e->type).name << " " << placeName(e->placement) << "(" << e->offsetX << ","
            << e->offsetY << ") " << e->width << "x" << e->height << " label=" << text(e->label);
        switch (e->type) {
            // A date is read through TextCtrlElem as well, which holds only as long as DateElem
            // derives from it.
            case ELEM_TEXTCONTROL:
            case ELEM_PASSWORD:
            case ELEM_DATE: {
                const auto* t = static_cast<const TextCtrlElem*>(e);
                out << " init=" << text(t->initText) << " div=" << t->divider;
                break;
            }
            case ELEM_FILE: {
                const auto* f = static_cast<const FileElem*>(e);
                out << " init=" << text(f->initText) << " div=" << f->divider << " mode=" << f->mode
                    << " filter=" << text(f->filter);
                break;
            }
            case ELEM_MENU:
            case ELEM_RADIO: {
                const auto* m = static_cast<const MenuElem*>(e);
                out << " items=";
                // Items are joined with a bar and no quotes, as in JPEG|PNG|WebP, so an item that
                // contains a bar would look like two.
                for (int32 k = 0; k < m->items.CountItems(); k++)
                    out << (k ? "|" : "") << static_cast<const char*>(m->items.ItemAt(k));
                out << " initIndex=" << m->initIndex;
                break;
            }
            case ELEM_CHECKBOX:
                out << " checked=" << static_cast<const CheckBoxElem*>(e)->checked;
                break;
            case ELEM_SLIDER: {
                const auto* s = static_cast<const SliderElem*>(e);
                out << " range=" << s->minValue << ".." << s->maxValue << " init=" << s->initValue;
                break;
            }
            case ELEM_BUTTON:
                out << " done=" << static_cast<const ButtonElem*>(e)->done;
                break;
            case ELEM_NUMBER: {
                const auto* n = static_cast<const NumberElem*>(e);
                // Streams print these numbers with up to six significant digits and no trailing
                // zeros, so a range from 0.5 to 30 shows as 0.5..30.
                out << " range=" << n->minValue << ".." << n->maxValue << " step=" << n->step
                    << " digits=" << n->digits << " init=" << n->initValue;
                break;
            }
            case ELEM_PANEL:
            case ELEM_LABEL:
                break;
        }
        out << "\n";
    }
    return out.str();
}

// What Done prints for the panel as it starts: the start values, the way
// the window reads them back from its controls.
std::string doneOutput(const PanelElem* panel)
{
    // Each child adds its start value and then a newline, and a child without a value still gives
    // an empty line, so the position of a line tells which control it belongs to. In
    // name-and-options.yml the empty text field gives "\n", the ticked box its label, and the two
    // unticked boxes "\n" each: "\nInitialise a git repository\n\n\n".
    std::string out;
    for (int32 i = 0; i < panel->children.CountItems(); i++) {
        const auto* e = static_cast<const Element*>(panel->children.ItemAt(i));
        switch (e->type) {
            // The three kinds share one branch, so FileElem must derive from TextCtrlElem too. A
            // null start text adds nothing and leaves the line empty.
            case ELEM_TEXTCONTROL:
            case ELEM_PASSWORD:
            case ELEM_FILE:
                if (const char* start = static_cast<const TextCtrlElem*>(e)->initText)
                    out += start;
                break;
            case ELEM_DATE:
                // The date supplies its own start text here instead of its raw initText; the dump
                // above shows the raw field.
                out += static_cast<const DateElem*>(e)->StartText();
                break;
            case ELEM_MENU:
            case ELEM_RADIO: {
                const auto* m = static_cast<const MenuElem*>(e);
                // The index counts from 0, and one outside the list falls back to the first item.
                // With the three bands of every-kind.yml, index 1 gives "5 GHz", while -1 or 3
                // would give "2.4 GHz".
                int32 marked
                    = m->initIndex >= 0 && m->initIndex < m->items.CountItems() ? m->initIndex : 0;
                // In an empty list even the fallback index 0 points at nothing, so the line stays
                // empty.
                if (m->items.CountItems() > 0)
                    out += static_cast<const char*>(m->items.ItemAt(marked));
                break;
            }
            case ELEM_CHECKBOX:
                // A ticked box prints its label, not a word for true. An unticked box, or a ticked
                // one without a label, leaves an empty line.
                if (static_cast<const CheckBoxElem*>(e)->checked && e->label)
                    out += e->label;
                break;
            case ELEM_SLIDER:
                out += std::to_string(static_cast<const SliderElem*>(e)->initValue);
                break;
            // A button has no value but still takes up a line: the empty line that ends the output
            // of every-kind.yml belongs to its Test button.
            case ELEM_BUTTON:
                break;
            case ELEM_NUMBER: {
                const auto* n = static_cast<const NumberElem*>(e);
                host::NumberRange range;
                // The limits are sorted first, so a directive that gives them the wrong way round
                // still makes a proper range.
                range.minValue = std::min(n->minValue, n->maxValue);
                range.maxValue = std::max(n->minValue, n->maxValue);
                // The number of digits is held between 0 and kMaxPrecision before it is used for
                // formatting. With one digit, the Timeout of every-kind.yml prints as 2.5; with
                // none, Retries prints as 3.
                range.precision = std::clamp(int(n->digits), 0, host::NumberRange::kMaxPrecision);
                out += range.Format(range.Fit(n->initValue));
                break;
            }
            case ELEM_PANEL:
            case ELEM_LABEL:
                // Inside the switch, continue goes on to the next child and skips the newline
                // below; break would add an empty line. That is why the seven children of
                // settings.yml, two of them labels, give five lines.
                continue; // labels write no line
        }
        out += "\n";
    }
    return out;
}

// The tree is what dump must return and doneLines what doneOutput must return, both compared
// character by character. The file name is relative to the examples folder and also gives the test
// its name.
struct ExampleCase {
    const char* file;
    const char* tree;
    const char* doneLines;
};

// Both texts of an entry list the children in the same order, so they can be checked against each
// other. In two-columns.yml the first four children start empty or unticked and give "\n\n\n\n",
// then comes the ticked "Create home folder", and the empty Comment field adds the last "\n". A
// change to an example's labels, sizes or start values has to be repeated here.
const ExampleCase exampleCases[] = {
    {"name-and-options.yml",
        "panel title=New project cancel=CANCEL done=DONE at=100,100\n"
        "textcontrol below(0,0) 260x20 label=Project name init=null div=90\n"
        "checkbox below(0,0) 260x20 label=Initialise a git repository checked=1\n"
        "checkbox below(0,0) 260x20 label=Add a README checked=0\n"
        "checkbox below(0,0) 260x20 label=Open in the editor afterwards checked=0\n",
        "\nInitialise a git repository\n\n\n"},
    {"settings.yml",
        "panel title=Convert photos cancel=CANCEL done=DONE at=100,100\n"
        "slider below(0,0) 280x20 label=JPEG quality range=10..100 init=85\n"
        "slider below(0,0) 280x20 label=Longest side (px) range=200..4000 init=1600\n"
        "label below(0,0) 80x26 label=Format\n"
        "menu right(0,0) 120x26 label=null items=JPEG|PNG|WebP initIndex=0\n"
        "label below-left(0,0) 80x26 label=Colour\n"
        "menu right(0,0) 120x26 label=null items=Keep|Greyscale|Sepia initIndex=0\n"
        "checkbox below-left(0,0) 280x20 label=Strip metadata checked=1\n",
        "85\n1600\nJPEG\nKeep\nStrip metadata\n"},
    {"two-columns.yml",
        "panel title=New account cancel=CANCEL done=DONE at=100,100\n"
        "textcontrol below(0,0) 220x20 label=Login init=null div=80\n"
        "textcontrol below(0,0) 220x20 label=Full name init=null div=80\n"
        "checkbox right-top(0,0) 180x20 label=Administrator checked=0\n"
        "checkbox below(0,0) 180x20 label=Locked until first login checked=0\n"
        "checkbox below(0,0) 180x20 label=Create home folder checked=1\n"
        "textcontrol below-left(0,0) 402x20 label=Comment init=null div=80\n",
        "\n\n\n\nCreate home folder\n\n"},
    {"every-kind.yml",
        "panel title=Wi-Fi connection cancel=CANCEL done=DONE at=100,100\n"
        "textcontrol below(0,0) 280x20 label=Network init=home div=110\n"
        "password below(0,0) 280x20 label=Passphrase init=null div=110\n"
        "radio below(0,0) 280x20 label=Band items=2.4 GHz|5 GHz|6 GHz initIndex=1\n"
        "label below(0,0) 110x26 label=Channel width\n"
        "menu right(0,0) 120x26 label=null items=20 MHz|40 MHz|80 MHz initIndex=2\n"
        "number below-left(0,0) 280x20 label=Retries range=0..10 step=1 digits=0 init=3\n"
        "number below(0,0) 280x20 label=Timeout (s) range=0.5..30 step=0.5 digits=1 init=2.5\n"
        "slider below(0,0) 280x20 label=Signal threshold (dBm) range=-90..-30 init=-70\n"
        "checkbox below(0,0) 280x20 label=Connect now checked=1\n"
        "button below(0,0) 60x20 label=Test done=0\n",
        "home\n\n5 GHz\n80 MHz\n3\n2.5\n-70\nConnect now\n\n"},
    {"drop-file.yml",
        "panel title=Unpack archive cancel=CANCEL done=DONE at=100,100\n"
        "label below(0,0) 360x20 label=Drop the archive onto the field below, or type its path.\n"
        "textcontrol below(0,0) 360x20 label=Archive init=null div=90\n"
        "textcontrol below(0,0) 360x20 label=Unpack into init=. div=90\n"
        "checkbox below(0,0) 360x20 label=Overwrite existing files checked=0\n",
        "\n.\n\n"},
    {"backup.yml",
        "panel title=Back up cancel=CANCEL done=DONE at=100,100\n"
        "file below(0,0) 360x20 label=Folder init=. div=100 mode=2 filter=null\n"
        "file below(0,0) 360x20 label=Archive init=backup.tar.gz div=100 mode=1"
        " filter=*.tar.gz *.tgz\n"
        "date below(0,0) 360x20 label=Changed since init=2027-01-01 div=100\n"
        "checkbox below(0,0) 360x20 label=Compress checked=1\n",
        ".\nbackup.tar.gz\n2027-01-01\nCompress\n"},
};

// Failure messages then name the example file instead of showing the bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.file;
}

class ExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTest, ReadsAsItsCommentSays)
{
    const ExampleCase& c = GetParam();
    // Binary mode passes the bytes on as they are on disk, without newline translation.
    // KNOBWORK_EXAMPLES_DIR has to be defined when this is compiled.
    std::ifstream in(std::string(KNOBWORK_EXAMPLES_DIR) + "/" + c.file, std::ios::binary);
    ASSERT_TRUE(in) << c.file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string directive = bytes.str();

    // The cases run in one process and share these variables. Without the reset, the count would
    // grow from case to case and the check for exactly one build would fail from the second on.
    gBuilt = nullptr;
    gBuilds = 0;
    // GoogleTest allows one capture of standard error at a time, so it must be closed by
    // GetCapturedStderr before another starts. Only the parse stands in between.
    testing::internal::CaptureStderr();
    bool ok = parseYAML(reinterpret_cast<const unsigned char*>(directive.data()), directive.size());
    std::string messages = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(ok) << messages;
    EXPECT_EQ(messages, "");
    // This has to be an ASSERT: the two lines below dereference gBuilt, which is null when nothing
    // was built.
    ASSERT_EQ(gBuilds, 1);
    EXPECT_EQ(dump(gBuilt), c.tree);
    EXPECT_EQ(doneOutput(gBuilt), c.doneLines);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(exampleCases),
    [](const ::testing::TestParamInfo<ExampleCase>& info) {
        std::string name = info.param.file;
        // Test names may not contain dots or hyphens, so "two-columns.yml" is cut at its first dot
        // and becomes "two_columns". Two files that differ only after the first dot would clash.
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

// An example added to the folder without a case here would ship unread.
TEST(Examples, EveryShippedExampleHasACase)
{
    // Sets make the comparison independent of the order in which the folder is listed, which is
    // unspecified.
    std::set<std::string> shipped, covered;
    // Subfolders are not searched, and only the exact extension .yml counts, so a file ending in
    // .yaml would go unnoticed.
    for (const auto& entry : std::filesystem::directory_iterator(KNOBWORK_EXAMPLES_DIR))
        if (entry.path().extension() == ".yml")
            shipped.insert(entry.path().filename().string());
    for (const ExampleCase& c : exampleCases)
        covered.insert(c.file);
    // Equality works both ways: it fails for a file without a case and also for a case whose file
    // has been removed or renamed.
    EXPECT_EQ(shipped, covered);
}

} // namespace

// The test stands in for the window: it keeps the tree the reader hands over.
void buildPanel(PanelElem* panel)
{
    // Keeps the pointer without copying the tree, and the test reads it after parseYAML has
    // returned. The function sits outside the unnamed namespace because the reader has to be able
    // to link to it.
    gBuilt = panel;
    gBuilds++;
}
