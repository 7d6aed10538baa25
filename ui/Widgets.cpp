/*
 * Builds the widgets and list model of the main window. RosterModel registers as its RosterList's
 * observer, turns each report into the matching reset, insert, remove or change signal, and reads
 * line texts straight from the list. MainListView shows that model in fixed-size rows and emits
 * userSelectionChanged only for clicks and keyboard or drag moves. DropDown signals after a pick
 * is complete, DatePicker adds an optional no-date state, and LinkLabel acts as a clickable link
 * that changes colour once visited.
 */
#include "ui/Widgets.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>

#include "ui/QtConvert.h"

namespace zl {

// --- RosterModel ---

RosterModel::RosterModel(RosterList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
    // From here on the list reports to this model; the destructor unregisters it, so the list
    // stops calling it once it is gone.
    list_.SetObserver(this);
}

RosterModel::~RosterModel() { list_.SetObserver(nullptr); }

int RosterModel::rowCount(const QModelIndex& parent) const {
    // A list model has rows only under the root; any valid parent has none.
    return parent.isValid() ? 0 : list_.Count();
}

QVariant RosterModel::data(const QModelIndex& index, int role) const {
    // A row at or past the list's count gives an empty value rather than reading the list.
    if (!index.isValid() || index.row() >= list_.Count()) return {};
    if (role == Qt::DisplayRole) return Q(list_.Line(index.row()));
    return {};
}

// The list reports changes after making them; each is passed on as one complete step.
void RosterModel::LinesReset() {
    // The begin and end calls run back to back because the list has already changed; views then
    // read the rows again.
    beginResetModel();
    endResetModel();
}
void RosterModel::LineInserted(int index) {
    beginInsertRows({}, index, index);
    endInsertRows();
}
void RosterModel::LineRemoved(int index) {
    beginRemoveRows({}, index, index);
    endRemoveRows();
}
void RosterModel::LineChanged(int index) {
    // Column 0 is the only column, so one index covers the whole line.
    const QModelIndex i = createIndex(index, 0);
    emit dataChanged(i, i);
}

// --- MainListView ---

MainListView::MainListView(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed sections keep every row at the height SetLineSize gives; a minimum of 1 lets that
    // height go below Qt's usual minimum.
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);  // Tab leaves the list, as from any other control
}

void MainListView::SetLineSize(QSize size) {
    // Default sizes hold for every row and column, also after the model is reset.
    verticalHeader()->setDefaultSectionSize(size.height());
    horizontalHeader()->setDefaultSectionSize(size.width());
}

void MainListView::mousePressEvent(QMouseEvent* e) {
    // inMousePress_ silences currentChanged while the base class moves the current row, so a left
    // click on a row emits userSelectionChanged only once, here.
    inMousePress_ = true;
    QTableView::mousePressEvent(e);
    inMousePress_ = false;
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        emit userSelectionChanged();
}

void MainListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Keyboard moves and drags; model updates and program selections stay silent.
    if (!programmatic && !inMousePress_ && current.isValid() &&
        (hasFocus() || QApplication::mouseButtons() != Qt::NoButton))
        emit userSelectionChanged();
}

QModelIndex MainListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model() ? model()->rowCount() : 0;
    // Home and End jump to the first and last row; an empty model falls back to the base class's
    // move.
    if (rows > 0 && action == MoveHome) return model()->index(0, 0);
    if (rows > 0 && action == MoveEnd) return model()->index(rows - 1, 0);
    return QTableView::moveCursor(action, modifiers);
}

// --- DropDown ---

void DropDown::hidePopup() {
    QComboBox::hidePopup();
    // A picked item becomes current only after the popup is hidden; the close-up handler must
    // see it, so the notification follows once the pick is done.
    QMetaObject::invokeMethod(
        this, [this] { emit closedUp(); }, Qt::QueuedConnection);
}

// --- DatePicker ---

DatePicker::DatePicker(bool withNoDate, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    if (withNoDate) {
        // The check box exists only with withNoDate; it takes no focus, so Tab goes straight to
        // the date edit.
        box_ = new QCheckBox(this);
        box_->setFocusPolicy(Qt::NoFocus);
        box_->setChecked(true);
        layout->addWidget(box_);
        connect(box_, &QCheckBox::clicked, this, [this](bool on) {
            // Unchecking sets the no-date state and greys the text, but keeps the date for when
            // the box is checked again.
            none_ = !on;
            UpdateLook();
            emit userChanged();
        });
    }
    edit_ = new QDateTimeEdit(this);
    edit_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit_->setCalendarPopup(true);
    edit_->setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)),
                            QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    edit_->setDateTime(QDateTime::currentDateTime());
    layout->addWidget(edit_, 1);
    setFocusProxy(edit_);
    connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        // SetValue raises programmatic_ around its own change, so only the user's edits go on;
        // editing the date while no date is set checks the box again.
        if (programmatic_) return;
        if (none_ && box_) {
            none_ = false;
            box_->setChecked(true);
            UpdateLook();
        }
        emit userChanged();
    });
    // Filtering the popup's window lets its hide event report that the calendar closed.
    if (QCalendarWidget* cal = edit_->calendarWidget()) cal->window()->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* o, QEvent* e) {
    // The event is only observed; returning the base class's answer lets it go on.
    if (e->type() == QEvent::Hide && o->isWidgetType()) emit calendarClosed();
    return QWidget::eventFilter(o, e);
}

std::optional<DateTime> DatePicker::Value() const {
    // With no date, the edit's shown date is ignored.
    if (none_) return std::nullopt;
    return FromQt(edit_->dateTime());
}

void DatePicker::SetValue(std::optional<DateTime> value) {
    programmatic_ = true;
    none_ = !value.has_value();
    // A value that fails IsValidDate leaves the edit's date unchanged, and an empty value sets
    // only the no-date state.
    if (value && IsValidDate(value->year, value->month, value->day))
        edit_->setDateTime(ToQt(*value));
    if (box_) box_->setChecked(!none_);
    UpdateLook();
    programmatic_ = false;
}

QString DatePicker::Text() const {
    // Uses the same yyyy/MM/dd form that is shown, and empty when there is no date.
    return none_ ? QString() : edit_->dateTime().toString(QStringLiteral("yyyy/MM/dd"));
}

void DatePicker::UpdateLook() {
    QPalette pal = edit_->palette();
    // With no date, the text takes the disabled colour while the edit itself stays enabled.
    pal.setColor(QPalette::Text, none_ ? palette().color(QPalette::Disabled, QPalette::Text)
                                       : palette().color(QPalette::Active, QPalette::Text));
    edit_->setPalette(pal);
}

// --- LinkLabel ---

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets Tab and clicks reach the link.
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    Render();
}

void LinkLabel::SetLinkText(const QString& text) {
    text_ = text;
    Render();
    // Fits its text, as the link control does when its text is set.
    resize(fontMetrics().horizontalAdvance(text_) + 4, height());
}

void LinkLabel::MarkVisited() {
    visited_ = true;
    Render();
}

void LinkLabel::Render() {
    QPalette pal = palette();
    // Purple once visited, blue before.
    pal.setColor(QPalette::WindowText,
                 visited_ ? QColor(0x80, 0x00, 0x80) : QColor(0x00, 0x66, 0xcc));
    setPalette(pal);
    setText(text_);
}

void LinkLabel::mousePressEvent(QMouseEvent* e) {
    // A click needs the left button to go down on the label and come up inside it; releasing
    // outside the label cancels it.
    pressed_ = e->button() == Qt::LeftButton;
    e->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool hit = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->accept();
    if (hit) emit clicked();
}

}  // namespace zl
