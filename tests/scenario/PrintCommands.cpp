// The expectations of the address printing: the file types the save dialog offered, and the
// documents the program painted.
#include <cstdio>

#include "Scenario.h"
#include "platform/TextUtil.h"

namespace scenario {
namespace {

// expect savetypes TYPE...: the file types of the last save dialog, in order, as shown.
void ExpectSaveTypes(Scenario& s, const Command& c) {
    if (s.world_.saveRequests.empty()) return s.Expected("a save dialog", "none");
    std::u16string expected, found;
    for (std::size_t i = 2; i < c.args.size(); ++i)
        expected += (i > 2 ? u" | " : u"") + s.Text(c, i);
    const zl::SaveRequest& r = s.world_.saveRequests.back();
    for (std::size_t i = 0; i < r.filters.size(); ++i)
        found += (i > 0 ? u" | " : u"") + ScriptedSaveDialog::TypeText(r.filters[i]);
    s.CheckText(expected, found);
}

// expect documents N: the number of documents painted since start.
void ExpectDocuments(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    const std::string n = std::to_string(s.world_.printer.documents.size());
    if (n != s.Arg(c, 2)) s.Expected(s.Arg(c, 2) + " documents", n);
}

std::string Millimetres(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// expect printed PATH PAGES WIDTH HEIGHT: the last document went to PATH (written there) with
// PAGES pages of WIDTH x HEIGHT millimetres.
void ExpectPrinted(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 6)) return;
    if (s.world_.printer.documents.empty()) return s.Expected("a document", "none");
    const PrintedDocument& d = s.world_.printer.documents.back();
    s.CheckText(zl::FromUtf8(s.PathOf(s.Arg(c, 2)).string()), d.path);
    const std::string expected =
        s.Arg(c, 3) + " pages " + s.Arg(c, 4) + "x" + s.Arg(c, 5) + " written";
    const std::string found = std::to_string(d.pages.size()) + " pages " + Millimetres(d.width) +
                              "x" + Millimetres(d.height) + (d.written ? " written" : " unwritten");
    if (expected != found) s.Expected(expected, found);
}

// expect printedpage PAGE TEXT: the texts of the runs on page PAGE (from 1) of the last
// document, in the order painted, joined by "|".
void ExpectPrintedPage(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 4)) return;
    if (s.world_.printer.documents.empty()) return s.Expected("a document", "none");
    const PrintedDocument& d = s.world_.printer.documents.back();
    const std::size_t page = static_cast<std::size_t>(std::atoi(s.Arg(c, 2).c_str()));
    if (page < 1 || page > d.pages.size()) return s.Fail("no page " + s.Arg(c, 2));
    std::u16string found;
    for (const zl::TextRun& r : d.pages[page - 1]) found += (found.empty() ? u"" : u"|") + r.text;
    s.CheckText(s.Text(c, 3), found);
}

const Register r(Expectations(), {{"savetypes", ExpectSaveTypes},
                                  {"documents", ExpectDocuments},
                                  {"printed", ExpectPrinted},
                                  {"printedpage", ExpectPrintedPage}});

}  // namespace
}  // namespace scenario
