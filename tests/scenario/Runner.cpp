// zorvel-scenario FILE...: runs each script against the real main window offscreen, in a fresh
// program folder, with only the outside world scripted.
#include <QApplication>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Scenario.h"
#include "ui/MainWindow.h"

using scenario::Scenario;

namespace {

// The help text: how scripts are written, and the commands that need more than their name.
constexpr const char* kHelp = R"(usage: zorvel-scenario FILE...
       zorvel-scenario --help

Each FILE is a script run against the real main window offscreen, in a fresh program folder,
with the outside world scripted. One command per line; "#" starts a comment; arguments are
separated by blanks, "..." quotes one with blanks (with the escapes \" \\ \n \r \t);
${BASE} stands for the program folder. Paths of files are relative to the program folder
unless absolute.

The import (名簿取込):
  openfile PATH          answers the next open-file dialog with PATH (relative to the same
                         folder as the paths of file and savefile, or absolute)
  openfile cancel        cancels the next open-file dialog
  importheader yes|no    the next mapping dialog: whether the first row is a header
  importmap N FIELD      the next mapping dialog: column N (from 1) goes to the field named by
                         its header text in the data file ("名前", "なまえ", "〒", "住所",
                         "電話番号", "Eメール or ホームページ", "生年月日（記入）", ...);
                         "-" for 取り込まない
  importduplicates keep|skip
                         the next mapping dialog: rows that duplicate an entry are imported
                         (keep) or left out (skip, as the dialog starts)
  importanswer ok|cancel the next mapping dialog is accepted or cancelled
                         Columns not answered keep their guesses (those for the first row
                         as answered or guessed); a dialog without an
                         importanswer is accepted. The answers are used up by that dialog.
  import                 runs the command as a click on its button does, with the answers
                         given so far
  importsaveleftout      the next summary asks to save the rows left out (a savefile answers
                         the save dialog)
  importshot PNG         the next mapping dialog, with its answers, is drawn into PNG
  importprogresscancel N the next progress window is cancelled once N rows are done
  expect importguess N FIELD
                         the last mapping dialog guessed FIELD for column N as it opened,
                         before any answer changed it
  expect importsummary ADDED DUPLICATES PROBLEMS
                         the counts of the last import's summary
  expect importprogress TOTAL|none
                         the rows of the last progress window shown, or none shown at all

Every other command and expectation is described where the runner defines it
(tests/scenario/*.cpp).
)";

}  // namespace

// Runs each script in turn and counts it passed or failed. A script that cannot be read or parsed
// counts as failed, and the next one still runs. The exit status is 1 when any script failed, 2
// without arguments, and 0 otherwise.
int main(int argc, char** argv) {
    // The platform is chosen when QApplication is built, so it must be set first. A value already
    // given in the environment, such as a real display, is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are loaded before any script, so the windows lay out with the program's own fonts.
    zl::LoadProgramFonts();
    QApplication::setFont(zl::DialogFont());
    if (argc < 2) {
        std::cerr << kHelp;
        // Without a script, the help goes to the error stream and the run ends with status 2.
        return 2;
    }
    if (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::cout << kHelp;
        std::cout << "\nCommands:";
        // The names come from the registries filled by each file's Register objects, so the list
        // follows what is linked in.
        for (const auto& [name, fn] : scenario::Commands()) std::cout << ' ' << name;
        std::cout << "\nExpectations (expect WHAT ...):";
        for (const auto& [name, fn] : scenario::Expectations()) std::cout << ' ' << name;
        std::cout << std::endl;
        return 0;
    }
    int passed = 0, failed = 0;
    for (int i = 1; i < argc; ++i) {
        // Binary mode hands the script's bytes, CR included, to the parser unchanged.
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cout << argv[i] << ": cannot read the script" << std::endl;
            ++failed;
            continue;
        }
        std::ostringstream s;
        s << in.rdbuf();
        const scenario::Script script = scenario::ParseScript(s.str());
        if (!script.error.empty()) {
            // The parse error is printed right after the file name and its colon.
            std::cout << argv[i] << ":" << script.error << std::endl;
            ++failed;
            continue;
        }
        bool ok;
        {
            Scenario run(argv[i]);
            ok = run.Run(script);
        }
        std::cout << argv[i] << (ok ? ": passed" : ": FAILED") << std::endl;
        (ok ? passed : failed)++;
    }
    std::cout << passed << " passed, " << failed << " failed" << std::endl;
    return failed ? 1 : 0;
}
