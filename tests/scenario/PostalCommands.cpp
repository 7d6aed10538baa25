// The postal-code dictionary in the program folder, and the completion list under an edit.
//
//   postal install | remove | truncate BYTES | corrupt
//                                              the dictionary beside the program: the shipped
//                                              one, gone, cut to its first BYTES bytes, or with
//                                              one byte changed
//   expect completions ID [TEXT...]            the list under edit ID shows exactly these texts,
//                                              in this order; with no TEXT, no list is shown
//   complete ID TEXT                           clicks TEXT in the list under edit ID
//
// Every scenario's program folder starts with the shipped dictionary, as the install has it.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

#include "Scenario.h"
#include "editing/PostalDictionary.h"

namespace scenario {

bool InstallPostalDictionary(const fs::path& base) {
    std::error_code ec;
    return fs::copy_file(ZORVEL_POSTAL_DICTIONARY, base / zl::kPostalDictionaryFile,
                         fs::copy_options::overwrite_existing, ec);
}

namespace {

void Postal(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    const fs::path file = s.base_ / zl::kPostalDictionaryFile;
    const std::string what = s.Arg(c, 1);
    if (what == "install") {
        if (!InstallPostalDictionary(s.base_)) s.Fail("cannot copy " ZORVEL_POSTAL_DICTIONARY);
        return;
    }
    if (what == "remove") {
        std::error_code ec;
        if (!fs::remove(file, ec)) s.Fail("no dictionary to remove");
        return;
    }
    std::optional<std::string> bytes = s.ReadFile(file);
    if (!bytes) return s.Fail("no dictionary in the program folder");
    if (what == "truncate") {
        if (!s.NeedArgs(c, 3)) return;
        bytes->resize(std::min<std::size_t>(bytes->size(), std::stoul(s.Arg(c, 2))));
    } else if (what == "corrupt") {
        if (bytes->empty()) return s.Fail("the dictionary is empty");
        (*bytes)[bytes->size() / 2] ^= 0x5A;
    } else {
        return s.Fail("unknown postal command " + Show(what));
    }
    s.WriteFile(file, *bytes);
}

// The completer of an edit whose list is open, or null.
QCompleter* OpenList(Scenario& s, const Command& c) {
    QWidget* w = s.Control(s.Arg(c, c.args[0] == "expect" ? 2 : 1));
    if (!w) return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) {
        s.Fail("the control is no edit");
        return nullptr;
    }
    QCompleter* completer = edit->completer();
    return completer && completer->popup()->isVisible() ? completer : nullptr;
}

void ExpectCompletions(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    std::string expected, found;
    for (std::size_t i = 3; i < c.args.size(); ++i) expected += Show(s.Arg(c, i)) + " ";
    if (QCompleter* completer = OpenList(s, c)) {
        QAbstractItemModel* m = completer->completionModel();
        for (int row = 0; row < m->rowCount(); ++row)
            found += Show(ToU8(zl::U(m->index(row, 0).data().toString()))) + " ";
    }
    if (expected != found)
        s.Expected(expected.empty() ? "no list" : "the list " + expected,
                   found.empty() ? "no list" : "the list " + found);
}

void Complete(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    QCompleter* completer = OpenList(s, c);
    if (!completer) return s.Fail("no list is open under control " + s.Arg(c, 1));
    QAbstractItemView* popup = completer->popup();
    QAbstractItemModel* m = popup->model();
    for (int row = 0; row < m->rowCount(); ++row) {
        const QModelIndex index = m->index(row, 0);
        if (ToU8(zl::U(index.data().toString())) != s.Arg(c, 2)) continue;
        popup->scrollTo(index);
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(index).center());
        return;
    }
    s.Fail("the list holds no " + Show(s.Arg(c, 2)));
}

const Register commands(Commands(), {{"postal", Postal}, {"complete", Complete}});
const Register expectations(Expectations(), {{"completions", ExpectCompletions}});

}  // namespace

}  // namespace scenario
