// The completion list under an edit (Controls::OfferCompletions): a popup of whole texts below
// the field that narrows to what is typed; a choice replaces the field's text.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringList>

#include "ui/MainWindow.h"
#include "ui/QtConvert.h"

namespace zl {

void QtMainWindow::OfferCompletions(int id, const std::vector<std::u16string>& texts) {
    auto* edit = qobject_cast<QLineEdit*>(Widget(id));
    if (!edit) return;
    if (QCompleter* old = edit->completer()) {
        if (QAbstractItemView* list = old->popup()) list->hide();
        edit->setCompleter(nullptr);
        old->deleteLater();
    }
    if (texts.empty()) return;

    QStringList list;
    for (const std::u16string& t : texts) list << Q(t);
    // Owned by the window, not the edit: an edit deletes a completer it owns at once when it is
    // replaced, and the one replaced may be in the middle of handling a choice.
    auto* completer = new QCompleter(list, this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->setFilterMode(Qt::MatchStartsWith);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setModelSorting(QCompleter::UnsortedModel);
    completer->setMaxVisibleItems(10);
    completer->popup()->setFont(edit->font());
    edit->setCompleter(completer);
    completer->setCompletionPrefix(edit->text());
    completer->complete();
}

}  // namespace zl
