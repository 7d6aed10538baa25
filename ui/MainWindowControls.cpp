// The main window's controls reached by their ids: the Controls seam over the Qt widgets.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "app/ControlTable.h"
#include "ui/MainWindow.h"
#include "ui/ProgressBar.h"
#include "ui/QtConvert.h"

namespace zl {

std::u16string QtMainWindow::Title() const { return U(windowTitle()); }
void QtMainWindow::SetTitle(std::u16string_view title) { setWindowTitle(Q(title)); }

// The casts are tried in order and the first kind that matches answers. A widget of none of these
// kinds, or a null widget, gives an empty text.
std::u16string QtMainWindow::Text(int id) const {
    QWidget* w = Widget(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return U(e->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return U(b->text());
    if (auto* l = qobject_cast<LinkLabel*>(w)) return U(l->LinkText());
    if (auto* l = qobject_cast<QLabel*>(w)) return U(l->text());
    if (auto* c = qobject_cast<QComboBox*>(w)) return U(c->currentText());
    if (auto* d = qobject_cast<DatePicker*>(w)) return U(d->Text());
    return {};
}

// Combo boxes and date pickers are read by Text but are left unchanged here.
void QtMainWindow::SetText(int id, std::u16string_view text) {
    QWidget* w = Widget(id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(Q(text));
        // Puts the cursor back at the start, so a text longer than the field shows its beginning.
        e->setCursorPosition(0);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(Q(text));
    } else if (auto* l = qobject_cast<LinkLabel*>(w)) {
        l->SetLinkText(Q(text));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(Q(text));
    }
}

bool QtMainWindow::Checked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(Widget(id));
    return b && b->isChecked();
}
void QtMainWindow::SetChecked(int id, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(Widget(id))) b->setChecked(checked);
}

// isHidden reads the control's own flag, so a control set visible counts as visible even while the
// window itself is not yet shown.
bool QtMainWindow::Visible(int id) const {
    QWidget* w = Widget(id);
    return w && !w->isHidden();
}
void QtMainWindow::SetVisible(int id, bool visible) {
    if (QWidget* w = Widget(id)) w->setVisible(visible);
}

bool QtMainWindow::Enabled(int id) const {
    QWidget* w = Widget(id);
    return w && w->isEnabled();
}
void QtMainWindow::SetEnabled(int id, bool enabled) {
    if (QWidget* w = Widget(id)) w->setEnabled(enabled);
}

int QtMainWindow::Focus() const { return FocusedId(); }

// Reports the move at once through SettleFocus: the leave and enter handlers run now, not later
// when the focus events arrive.
void QtMainWindow::SetFocus(int id) {
    if (QWidget* w = Widget(id)) {
        w->setFocus(Qt::OtherFocusReason);
        SettleFocus();
    }
}

// Without a selection, both ends are the cursor: with the cursor at 3, from and to are both 3.
// Controls other than line edits give 0 and 0.
void QtMainWindow::TextSelection(int id, int& from, int& to) const {
    from = to = 0;
    auto* e = qobject_cast<QLineEdit*>(Widget(id));
    if (!e) return;
    if (e->hasSelectedText()) {
        from = e->selectionStart();
        to = e->selectionEnd();
    } else {
        from = to = e->cursorPosition();
    }
}

// A from of -1 drops the selection and only places the cursor, at to or at the end when to is also
// -1. Otherwise a to of -1 means the end, and both ends are clamped to the text. For example, with
// "abcde" (n = 5), a call with 2 and -1 selects 2..5, and a call with 3 and 3 just moves the
// cursor to 3.
void QtMainWindow::SetTextSelection(int id, int from, int to) {
    auto* e = qobject_cast<QLineEdit*>(Widget(id));
    if (!e) return;
    const int n = static_cast<int>(e->text().size());
    if (from == -1) {
        e->deselect();
        e->setCursorPosition(to == -1 ? n : std::clamp(to, 0, n));
        return;
    }
    if (to == -1) to = n;
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    if (from == to) {
        e->deselect();
        e->setCursorPosition(from);
    } else {
        e->setSelection(from, to - from);
    }
}

void QtMainWindow::SetTooltip(int id, std::u16string_view text) {
    if (QWidget* w = Widget(id)) w->setToolTip(Q(text));
}

// For the main list this gives the first selected row, or -1 when nothing is selected. For other
// lists it gives the current row.
int QtMainWindow::ListSelection(int id) const {
    if (id == id::kMainList) {
        const QModelIndexList rows = mainList_->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    if (auto* l = qobject_cast<QListWidget*>(Widget(id))) return l->currentRow();
    return -1;
}

void QtMainWindow::SetListSelection(int id, int index) {
    if (id == id::kMainList) {
        // The flag stays raised only while these selection calls run, and is lowered again
        // afterwards.
        mainList_->programmatic = true;
        // An index out of range, such as -1, clears the selection. A valid index becomes current
        // and selected alone, and is scrolled into view.
        if (index < 0 || index >= model_->rowCount()) {
            mainList_->selectionModel()->clear();
        } else {
            const QModelIndex i = model_->index(index, 0);
            mainList_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            mainList_->scrollTo(i);
        }
        mainList_->programmatic = false;
    } else if (auto* l = qobject_cast<QListWidget*>(Widget(id))) {
        l->setCurrentRow(index);
    }
}

// The row under the point (1, 1) is the first one visible. An empty list, or any control other
// than the main list, gives 0.
int QtMainWindow::ListTopIndex(int id) const {
    if (id != id::kMainList) return 0;
    const QModelIndex i = mainList_->indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void QtMainWindow::SetListTopIndex(int id, int index) {
    // Out-of-range rows are ignored, so the view stays where it is.
    if (id != id::kMainList || index < 0 || index >= model_->rowCount()) return;
    mainList_->scrollTo(model_->index(index, 0), QAbstractItemView::PositionAtTop);
}

int QtMainWindow::ComboCount(int id) const {
    auto* c = qobject_cast<QComboBox*>(Widget(id));
    return c ? c->count() : 0;
}
std::u16string QtMainWindow::ComboItem(int id, int index) const {
    auto* c = qobject_cast<QComboBox*>(Widget(id));
    return c ? U(c->itemText(index)) : std::u16string();
}
void QtMainWindow::ComboInsert(int id, int index, std::u16string_view text) {
    if (auto* c = qobject_cast<QComboBox*>(Widget(id))) c->insertItem(index, Q(text));
}
int QtMainWindow::ComboSelection(int id) const {
    auto* c = qobject_cast<QComboBox*>(Widget(id));
    return c ? c->currentIndex() : -1;
}
// An index outside 0..count-1 becomes -1, which shows no item: with 3 items, 5 gives -1.
void QtMainWindow::SetComboSelection(int id, int index) {
    if (auto* c = qobject_cast<QComboBox*>(Widget(id)))
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
}

std::optional<DateTime> QtMainWindow::PickerValue(int id) const {
    auto* d = qobject_cast<DatePicker*>(Widget(id));
    return d ? d->Value() : std::nullopt;
}
void QtMainWindow::SetPickerValue(int id, std::optional<DateTime> value) {
    if (auto* d = qobject_cast<DatePicker*>(Widget(id))) d->SetValue(value);
}

// Both calls go only to a ProgressBar, which decides for itself when to redraw.
void QtMainWindow::SetProgressRange(int id, int low, int high) {
    if (auto* p = qobject_cast<ProgressBar*>(Widget(id))) p->SetRange(low, high);
}
void QtMainWindow::SetProgressPos(int id, int pos) {
    if (auto* p = qobject_cast<ProgressBar*>(Widget(id))) p->SetPos(pos);
}

}  // namespace zl
