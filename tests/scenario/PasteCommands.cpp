// Text that reaches a field from the desktop's clipboard, as a user pastes it from another program.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "Scenario.h"

namespace scenario {

namespace {

// paste CONTROL TEXT: the text (escapes such as "\r\n" allowed) goes on the desktop's clipboard
// as another program puts it there, and Ctrl+V in the control pastes it at the caret, over the
// selection if there is one.
void Paste(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    QWidget* w = s.Control(s.Arg(c, 1));
    if (!w) return;
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) return s.Fail("control " + s.Arg(c, 1) + " is no edit");
    s.GiveFocus(edit);
    QGuiApplication::clipboard()->setText(Q(s.Text(c, 2)));
    if (QGuiApplication::clipboard()->text() != Q(s.Text(c, 2)))
        return s.Fail("the desktop's clipboard does not hold the text");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

const Register commands(Commands(), {{"paste", Paste}});

}  // namespace

}  // namespace scenario
