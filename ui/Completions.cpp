// The completion list under an edit (Controls::OfferCompletions): whole texts listed below the
// field, narrowed to those that begin with what is typed; a click, or Down/Up and Enter or Tab,
// puts the chosen text in the field. The list is a child of the window that never takes the focus:
// the keys stay with the edit and so with the input method, which a popup window would bypass.
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStringList>

#include "ui/MainWindow.h"
#include "ui/QtConvert.h"

namespace zl {

namespace {

constexpr int kVisibleRows = 8;

class CompletionList : public QListWidget {
public:
    explicit CompletionList(QWidget* window) : QListWidget(window) {
        setObjectName(QStringLiteral("completions"));
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionMode(QAbstractItemView::SingleSelection);
        hide();
        // Installed after the window's own filter, so it sees the edit's keys first: Enter
        // chooses here before the window's Enter rule takes it.
        qApp->installEventFilter(this);
    }

    void Offer(QLineEdit* edit, int id, QStringList texts) {
        Withdraw();
        edit_ = edit;
        texts_ = std::move(texts);
        setProperty("control", id);
        setFont(edit->font());
        connect(edit, &QLineEdit::textChanged, this, &CompletionList::Narrow);
        Narrow(edit->text());
    }

    void Withdraw() {
        if (edit_) disconnect(edit_, nullptr, this, nullptr);
        edit_ = nullptr;
        texts_.clear();
        clear();
        hide();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!isVisible() || o != edit_ || e->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
            case Qt::Key_Down:
                setCurrentRow(std::min(currentRow() + 1, count() - 1));
                return true;
            case Qt::Key_Up:
                setCurrentRow(std::max(currentRow() - 1, 0));
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                if (!currentItem()) return false;
                Choose(currentItem());
                return true;
            case Qt::Key_Escape:
                Withdraw();
                return true;
            default:
                return false;
        }
    }

    // The line under the press is chosen at once: a release that the window or the input
    // method keeps, or one that lands beside the line, does not lose the choice.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            if (QListWidgetItem* line = itemAt(e->position().toPoint())) return Choose(line);
        QListWidget::mousePressEvent(e);
    }

private:
    // Lists the texts that begin with the field's text; none, or only the text itself: hidden.
    void Narrow(const QString& typed) {
        clear();
        for (const QString& t : texts_)
            if (t.startsWith(typed)) addItem(t);
        if (count() == 0 || (count() == 1 && item(0)->text() == typed)) {
            hide();
            return;
        }
        const QRect field = edit_->geometry();
        const int rows = std::min(count(), kVisibleRows);
        setGeometry(field.x(), field.bottom() + 1, field.width(),
                    rows * sizeHintForRow(0) + 2 * frameWidth());
        setVerticalScrollBarPolicy(count() > kVisibleRows ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
        raise();
        show();
    }

    void Choose(QListWidgetItem* item) {
        QLineEdit* edit = edit_;
        const QString text = item->text();
        Withdraw();
        if (!edit) return;
        // Text still being composed is committed first, so that it does not follow the choice.
        if (edit->hasFocus()) QGuiApplication::inputMethod()->commit();
        edit->setText(text);  // the caret at the end, for the house number
    }

    QLineEdit* edit_ = nullptr;
    QStringList texts_;
};

}  // namespace

void QtMainWindow::OfferCompletions(int id, const std::vector<std::u16string>& texts) {
    // Only this file makes the list with that name.
    auto* list =
        static_cast<CompletionList*>(findChild<QListWidget*>(QStringLiteral("completions")));
    auto* edit = qobject_cast<QLineEdit*>(Widget(id));
    if (texts.empty() || !edit) {
        if (list) list->Withdraw();
        return;
    }
    if (!list) list = new CompletionList(this);
    QStringList all;
    for (const std::u16string& t : texts) all << Q(t);
    list->Offer(edit, id, std::move(all));
}

}  // namespace zl
