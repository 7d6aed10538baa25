// The import's commands: answers for the open-file and mapping dialogs, the command itself, and
// the expectations on the last mapping dialog's guesses and the last summary.
#include <QApplication>

#include "Scenario.h"
#include "app/ControlTable.h"
#include "import/ImportGuess.h"
#include "platform/TextUtil.h"
#include "ui/QtImport.h"

namespace scenario {

// Records that a mapping dialog opened and what it guessed, then takes this dialog's answers. The
// guesses saved for "expect importguess" follow the preview's own header guess, so they are the
// ones shown before any answer changed them.
std::optional<zl::ImportChoice> ScriptedImportDialogs::AskMapping(
    const zl::ImportPreview& preview) {
    w_.importAsked = true;
    w_.importGuess = preview.header ? preview.withHeader : preview.withoutHeader;
    // Swapping in an empty set uses the answers up. A later dialog with no new answers keeps every
    // guess, skips duplicates and is accepted.
    World::ImportAnswers a = std::exchange(w_.importAnswers, {});
    zl::ImportChoice choice;
    choice.header = a.header.value_or(preview.header);
    // Columns start from the guesses for the header choice as answered. For example, "importheader
    // no" on a preview guessed to have a header starts from withoutHeader.
    choice.fields = choice.header ? preview.withHeader : preview.withoutHeader;
    // Answer columns are counted from 0, since ImportMap stores N-1. An answer past the dialog's
    // last column is reported with its 1-based number and skipped, and the dialog still goes on.
    for (const auto& [column, field] : a.fields) {
        if (column >= choice.fields.size()) {
            w_.problems.push_back("the mapping dialog has no column " + std::to_string(column + 1));
            continue;
        }
        choice.fields[column] = field;
    }
    // Without an importduplicates answer, duplicates are left out, as the dialog starts.
    choice.keepDuplicates = a.keepDuplicates.value_or(false);
    // Only when importshot asked for a picture is the real dialog built and set to the same
    // answers. Clearing the path afterwards limits the picture to this one dialog.
    if (!w_.importShot.empty()) {
        // The real dialog with these answers, drawn for the manual.
        zl::ImportMappingDialog dialog(owner, preview);
        dialog.SetHeader(choice.header);
        for (std::size_t c = 0; c < choice.fields.size(); ++c) dialog.SetField(c, choice.fields[c]);
        dialog.SetKeepDuplicates(choice.keepDuplicates);
        dialog.show();
        // Lets the shown dialog lay out and paint before it is grabbed, so the picture is not
        // blank.
        QApplication::processEvents();
        if (!dialog.grab().save(QString::fromStdString(w_.importShot), "PNG"))
            w_.problems.push_back("cannot save the picture " + Show(w_.importShot));
        dialog.hide();
        w_.importShot.clear();
    }
    // A cancel answer still gets its picture drawn, because this check comes after the drawing.
    if (!a.ok.value_or(true)) return std::nullopt;
    return choice;
}

// Keeps the counts for "expect importsummary" and uses up the importsaveleftout request. It
// returns true only when the request was made and the summary offered to save. A request the
// summary did not offer is a problem.
bool ScriptedImportDialogs::ShowSummary(const zl::ImportCounts& counts, bool offerLeftOut) {
    w_.importSummary = counts;
    const bool save = std::exchange(w_.saveLeftOut, false);
    if (save && !offerLeftOut) w_.problems.push_back("the summary offers no rows left out to save");
    return save && offerLeftOut;
}

namespace {

// openfile PATH|cancel: the next open-file dialog's answer.
void OpenFile(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    if (s.Arg(c, 1) == "cancel")
        s.world_.openAnswers.emplace_back(std::nullopt);
    else
        s.world_.openAnswers.emplace_back(zl::FromUtf8(s.PathOf(s.Arg(c, 1)).string()));
}

void ImportHeader(Scenario& s, const Command& c) {
    bool v = false;
    // The header answer is set only when the argument is there and is read as yes or no.
    if (s.NeedArgs(c, 2) && s.YesNo(s.Arg(c, 1), v)) s.world_.importAnswers.header = v;
}

// importmap N FIELD: column N (from 1) to the field of that header text, "-" for none.
void ImportMap(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    // atoi gives 0 for text that is no number, so such a column fails here. No upper bound is
    // checked here; AskMapping reports a column the dialog lacks.
    const int n = std::atoi(s.Arg(c, 1).c_str());
    if (n < 1) return s.Fail("no column " + Show(s.Arg(c, 1)));
    const int field = zl::ImportFieldByName(s.Text(c, 2));
    if (field < 0) return s.Fail("no field " + Show(s.Arg(c, 2)));
    // Keyed by the 0-based column. A later importmap for the same column replaces the earlier one.
    s.world_.importAnswers.fields[static_cast<std::size_t>(n - 1)] = field;
}

void ImportDuplicates(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    const std::string a = s.Arg(c, 1);
    if (a != "keep" && a != "skip") return s.Fail("expected keep or skip, found " + Show(a));
    s.world_.importAnswers.keepDuplicates = a == "keep";
}

void ImportAnswer(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    const std::string a = s.Arg(c, 1);
    if (a != "ok" && a != "cancel") return s.Fail("expected ok or cancel, found " + Show(a));
    s.world_.importAnswers.ok = a == "ok";
}

// import: the command, as a click on its button runs it.
void Import(Scenario& s, const Command& c) {
    // Copying the command keeps its other fields, and only the arguments become a click on the
    // import button. The import therefore runs the same path as that click.
    Command click = c;
    click.args = {"click", std::to_string(zl::id::kImport)};
    s.Execute(click);
}

// Stays set until the next ShowSummary uses it.
void ImportSaveLeftOut(Scenario& s, const Command&) { s.world_.saveLeftOut = true; }

void ImportShot(Scenario& s, const Command& c) {
    if (s.NeedArgs(c, 2)) s.world_.importShot = s.Arg(c, 1);
}

void ImportProgressCancel(Scenario& s, const Command& c) {
    // A count that is no number gives 0.
    if (s.NeedArgs(c, 2)) s.world_.progressCancelAt = std::atoi(s.Arg(c, 1).c_str());
}

// expect importguess N FIELD
void ExpectImportGuess(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 4)) return;
    // Without a mapping dialog since start there is no guess to check.
    if (!s.world_.importAsked) return s.Expected("a mapping dialog", "none");
    const int n = std::atoi(s.Arg(c, 2).c_str());
    // N counts from 1, so 1 to the guess count are valid.
    if (n < 1 || static_cast<std::size_t>(n) > s.world_.importGuess.size())
        return s.Fail("the mapping dialog has no column " + Show(s.Arg(c, 2)));
    const int guess = s.world_.importGuess[static_cast<std::size_t>(n - 1)];
    // The same name lookup as importmap, so "-" checks for a column not imported.
    const int want = zl::ImportFieldByName(s.Text(c, 3));
    if (want < 0) return s.Fail("no field " + Show(s.Arg(c, 3)));
    if (guess != want)
        s.Expected(Show(zl::ImportFieldName(want)), Show(zl::ImportFieldName(guess)));
}

// expect importsummary ADDED DUPLICATES PROBLEMS
void ExpectImportSummary(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 5)) return;
    // Compared as text. For example, "3 1 0" against found counts 3 added, 1 duplicate, 0
    // problems.
    const std::string want = s.Arg(c, 2) + " " + s.Arg(c, 3) + " " + s.Arg(c, 4);
    if (!s.world_.importSummary) return s.Expected("a summary " + want, "none");
    const zl::ImportCounts& n = *s.world_.importSummary;
    const std::string found = std::to_string(n.added) + " " + std::to_string(n.duplicates) + " " +
                              std::to_string(n.problems);
    if (want != found) s.Expected("summary " + want, found);
}

// expect importprogress TOTAL|none: the last progress window's total, or none shown at all.
void ExpectImportProgress(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    const std::vector<int>& t = s.world_.progressTotals;
    // Only the last progress window's total counts; "none" means no window was shown.
    const std::string found = t.empty() ? "none" : std::to_string(t.back());
    if (s.Arg(c, 2) != found) s.Expected("progress " + s.Arg(c, 2), found);
}

const Register commands(Commands(), {{"openfile", OpenFile},
                                     {"importheader", ImportHeader},
                                     {"importmap", ImportMap},
                                     {"importduplicates", ImportDuplicates},
                                     {"importanswer", ImportAnswer},
                                     {"import", Import},
                                     {"importsaveleftout", ImportSaveLeftOut},
                                     {"importshot", ImportShot},
                                     {"importprogresscancel", ImportProgressCancel}});
const Register expectations(Expectations(), {{"importguess", ExpectImportGuess},
                                             {"importsummary", ExpectImportSummary},
                                             {"importprogress", ExpectImportProgress}});

}  // namespace

}  // namespace scenario
