// The scripted outside world: what the program's services answer and what they record.
#pragma once

#include <QDialog>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordingPrinter.h"
#include "RecordingSpreadsheet.h"
#include "Support.h"
#include "app/CzorvelDlg.h"
#include "platform/Services.h"

namespace scenario {

struct World {
    zl::DateTime now{2025, 1, 15, 10, 0, 0};
    std::u16string computer = u"TESTPC";
    std::u16string executable;
    struct Box {
        std::u16string text;
        zl::BoxIcon icon;
        zl::BoxButtons buttons;
    };
    std::deque<zl::BoxAnswer> answers;
    std::deque<Box> shown;
    // A save dialog's answer: the path, and the file type as the script names it (its number
    // from 1 or its text as shown; empty: the first).
    struct SaveAnswer {
        std::u16string path;
        std::u16string type;
    };
    std::deque<std::optional<SaveAnswer>> saveAnswers;
    std::vector<zl::SaveRequest> saveRequests;
    std::deque<std::u16string> shellTargets;              // opened and not yet expected, in order
    std::size_t shellExpected = 0;                        // targets opened and expected so far
    zl::OpenResult shellAnswer = zl::OpenResult::Opened;  // what the next open gives
    zl::Shell* realShell = nullptr;  // set: targets are recorded and opened by the desktop
    struct Pause {
        std::size_t after;  // the number of targets opened before the pause
        int milliseconds;
    };
    std::deque<Pause> pauses;              // made and not yet expected, in order
    std::optional<std::string> clipboard;  // code page 932 text; nullopt: no text on it
    bool clipboardBusy = false;            // the next open of the clipboard fails
    std::map<int, bool> ime;
    std::vector<std::string> problems;  // found by the services while a command ran
    std::function<void()> stampFiles;
    SpreadsheetState spreadsheet;
    // The screens the window opens on, unless the desktop's own are asked for.
    std::vector<zl::ScreenArea> screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
    bool realScreens = false;
    PrinterState printer;
    // The import: answers for the next open-file dialog (nullopt: cancel) and mapping dialog,
    // and what the last import showed.
    std::deque<std::optional<std::u16string>> openAnswers;
    std::vector<zl::OpenRequest> openRequests;
    struct ImportAnswers {
        std::optional<bool> header;
        std::map<std::size_t, int> fields;  // column from 0 -> field
        std::optional<bool> keepDuplicates;
        std::optional<bool> ok;
    } importAnswers;
    std::vector<int> importGuess;  // the last mapping dialog's guesses as it opened
    bool importAsked = false;
    std::optional<zl::ImportCounts> importSummary;
    bool saveLeftOut = false;         // the next summary asks to save the rows left out
    std::string importShot;           // the next mapping dialog is drawn into this PNG file
    std::vector<int> progressTotals;  // the progress windows begun
    int progressCancelAt = -1;        // the progress window is cancelled at this row
};

class ScriptedBoxes : public zl::MessageBoxes {
public:
    explicit ScriptedBoxes(World& w) : w_(w) {}
    zl::BoxAnswer Show(std::u16string_view text, zl::BoxIcon icon,
                       zl::BoxButtons buttons) override {
        w_.shown.push_back({std::u16string(text), icon, buttons});
        // A box is a modal window over its owner while it is open: the owner is blocked and
        // unblocked again, as with a real box.
        if (owner) {
            QDialog shade(owner);
            shade.setWindowModality(Qt::ApplicationModal);
            shade.show();
            shade.hide();
        }
        if (buttons == zl::BoxButtons::Ok) return zl::BoxAnswer::Ok;
        const zl::BoxAnswer fallback =
            buttons == zl::BoxButtons::YesNo ? zl::BoxAnswer::No : zl::BoxAnswer::Cancel;
        if (w_.answers.empty()) {
            w_.problems.push_back("a box asked with no answer queued: " + scenario::Show(text));
            return fallback;
        }
        const zl::BoxAnswer a = w_.answers.front();
        w_.answers.pop_front();
        if (!Allows(buttons, a)) {
            w_.problems.push_back("answer " + AnswerName(a) + " does not fit the buttons " +
                                  ButtonsName(buttons) + " of " + scenario::Show(text));
            return fallback;
        }
        return a;
    }

    QWidget* owner = nullptr;

private:
    World& w_;
};

class ScriptedSaveDialog : public zl::SaveDialog {
public:
    explicit ScriptedSaveDialog(World& w) : w_(w) {}
    std::optional<std::u16string> AskSavePath(const zl::SaveRequest& request) override {
        std::optional<zl::SaveChoice> choice = AskSave(request);
        if (!choice) return std::nullopt;
        return std::move(choice->path);
    }
    std::optional<zl::SaveChoice> AskSave(const zl::SaveRequest& request) override {
        w_.saveRequests.push_back(request);
        if (w_.saveAnswers.empty()) {
            w_.problems.push_back("a save dialog asked with no savefile queued: " +
                                  scenario::Show(request.title));
            return std::nullopt;
        }
        auto a = w_.saveAnswers.front();
        w_.saveAnswers.pop_front();
        if (!a) return std::nullopt;
        const int type = TypeIndex(request, a->type);
        if (type < 0) {
            w_.problems.push_back("the save dialog offers no file type " + scenario::Show(a->type));
            return std::nullopt;
        }
        return zl::SaveChoice{a->path, type};
    }

    // The file type's text as the dialog shows it: "CSVﾃﾞｰﾀ (*.csv)".
    static std::u16string TypeText(const zl::FileFilter& f) {
        return f.name + u" (" + f.patterns + u")";
    }

private:
    // The position of a file type named by its number from 1 or its text; -1 when none fits.
    static int TypeIndex(const zl::SaveRequest& request, const std::u16string& type) {
        if (type.empty()) return 0;
        const int count = static_cast<int>(request.filters.size());
        if (type.find_first_not_of(u"0123456789") == std::u16string::npos) {
            int n = 0;
            for (char16_t c : type) n = n * 10 + (c - u'0');
            return n >= 1 && n <= count ? n - 1 : -1;
        }
        for (int i = 0; i < count; ++i) {
            const zl::FileFilter& f = request.filters[static_cast<std::size_t>(i)];
            if (type == TypeText(f) || type == f.name) return i;
        }
        return -1;
    }

    World& w_;
};

class ScriptedClock : public zl::Clock {
public:
    explicit ScriptedClock(World& w) : w_(w) {}
    zl::DateTime Now() override {
        // Files written since the last reading carry the scripted time, so that day rules
        // that compare a file's date with today work against the scripted date.
        if (w_.stampFiles) w_.stampFiles();
        return w_.now;
    }

private:
    World& w_;
};

class ScriptedSystem : public zl::SystemInfo {
public:
    explicit ScriptedSystem(World& w) : w_(w) {}
    std::u16string ExecutablePath() override { return w_.executable; }
    std::u16string ComputerName() override { return w_.computer; }

private:
    World& w_;
};

// Records the last switch per control and applies it to the widget as the real one does.
class RecordingInputMethod : public zl::InputMethod {
public:
    RecordingInputMethod(World& w, zl::InputMethod& real) : w_(w), real_(real) {}
    void SetOpen(int id, bool open) override {
        w_.ime[id] = open;
        real_.SetOpen(id, open);
    }

private:
    World& w_;
    zl::InputMethod& real_;
};

class MemoryClipboard : public zl::Clipboard {
public:
    explicit MemoryClipboard(World& w) : w_(w) {}
    bool HasText() override { return w_.clipboard.has_value(); }
    bool Open() override { return !std::exchange(w_.clipboardBusy, false); }
    bool Empty() override {
        w_.clipboard.reset();
        return true;
    }
    int SetText(std::string_view bytes) override {
        w_.clipboard = std::string(bytes);
        return 0;
    }
    std::optional<std::string> GetText() override { return w_.clipboard; }
    void Close() override {}

private:
    World& w_;
};

// Records every target; the one after "shell fail" fails with the number the real shell gives.
class RecordingShell : public zl::Shell {
public:
    explicit RecordingShell(World& w) : w_(w) {}
    zl::OpenResult Open(std::u16string_view target) override {
        w_.shellTargets.emplace_back(target);
        if (w_.realShell) return w_.realShell->Open(target);
        return std::exchange(w_.shellAnswer, zl::OpenResult::Opened);
    }

private:
    World& w_;
};

// Records the pauses in their order among the opened targets; nothing waits.
class RecordingPause : public zl::Pause {
public:
    explicit RecordingPause(World& w) : w_(w) {}
    void Wait(int milliseconds) override {
        w_.pauses.push_back({w_.shellExpected + w_.shellTargets.size(), milliseconds});
    }

private:
    World& w_;
};

class ScriptedScreens : public zl::Screens {
public:
    explicit ScriptedScreens(World& w) : w_(w) {}
    std::vector<zl::ScreenArea> Areas() override { return w_.screens; }

private:
    World& w_;
};

class ScriptedOpenDialog : public zl::OpenDialog {
public:
    explicit ScriptedOpenDialog(World& w) : w_(w) {}
    std::optional<std::u16string> AskOpenPath(const zl::OpenRequest& request) override {
        w_.openRequests.push_back(request);
        if (w_.openAnswers.empty()) {
            w_.problems.push_back("an open dialog asked with no openfile queued: " +
                                  scenario::Show(request.title));
            return std::nullopt;
        }
        auto a = w_.openAnswers.front();
        w_.openAnswers.pop_front();
        return a;
    }

private:
    World& w_;
};

// Answers the mapping dialog from the import answers given so far, and records the guesses
// and the summary. Defined in ImportCommands.cpp.
class ScriptedImportDialogs : public zl::ImportDialogs {
public:
    explicit ScriptedImportDialogs(World& w) : w_(w) {}
    std::optional<zl::ImportChoice> AskMapping(const zl::ImportPreview& preview) override;
    bool ShowSummary(const zl::ImportCounts& counts, bool offerLeftOut) override;

    QWidget* owner = nullptr;

private:
    World& w_;
};

class ScriptedProgress : public zl::Progress {
public:
    explicit ScriptedProgress(World& w) : w_(w) {}
    void Begin(std::u16string_view, int total) override { w_.progressTotals.push_back(total); }
    bool Step(int done) override { return w_.progressCancelAt < 0 || done < w_.progressCancelAt; }
    void End() override { w_.progressCancelAt = -1; }

private:
    World& w_;
};

class NoAboutBox : public zl::AboutBox {
public:
    void Show() override {}
};

}  // namespace scenario
