#include "ui/MainWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/ControlTable.h"
#include "ui/ProgressBar.h"
#include "ui/QtConvert.h"
#include "ui/QtServices.h"
#include "ui/SingleLineEdit.h"

static void InitZorvelResources() { Q_INIT_RESOURCE(zorvel); }

namespace zl {

namespace {

// Windows rounds dialog-unit conversions with MulDiv.
int MulDiv(int a, int b, int c) {
    return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}

// The main list's horizontal scroll extent, in pixels.
constexpr int kListExtent = 5000;

// The least number of lines the main list shows, however small the window.
constexpr int kMinListLines = 5;

// Before the window manager has framed the window its frame is unknown: a caption bar and
// borders a little larger than the usual ones keep the first placement inside the screen.
constexpr FrameMargins kAssumedFrame{4, 32, 4, 8};

QRect ToQRect(const ScreenRect& r) { return QRect(r.x, r.y, r.width, r.height); }
ScreenRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

void LoadProgramFonts() {
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name :
         fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}

QFont DialogFont() {
    const QString ms = QStringLiteral("ＭＳ ゴシック");
    QFont f(QFontDatabase::families().contains(ms) ? ms : QStringLiteral("IPAGothic"));
    f.setPointSize(12);
    f.setStyleHint(QFont::Monospace);
    return f;
}

QIcon AppIcon() {
    InitZorvelResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/zorvel/zorvel32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/zorvel/zorvel64.png"), QSize(64, 64));
    return icon;
}

bool LoadQtJapanese() {
    static QTranslator translator;
    if (!translator.isEmpty()) return true;
    if (!translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

// --- QtMainWindow ---

QtMainWindow::QtMainWindow(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("zorvel"));
    setWindowIcon(AppIcon());
    Build();
    qApp->installEventFilter(this);
}

QtMainWindow::~QtMainWindow() {
    qApp->removeEventFilter(this);
    delete model_;
    model_ = nullptr;
}

QRect QtMainWindow::MapDialogRect(int x, int y, int w, int h) const {
    return QRect(MulDiv(x, baseX_, 4), MulDiv(y, baseY_, 8), MulDiv(w, baseX_, 4),
                 MulDiv(h, baseY_, 8));
}

void QtMainWindow::Register(int id, QWidget* w) {
    widgets_[id] = w;
    ids_[w] = id;
}

void QtMainWindow::Build() {
    const QFont font = DialogFont();
    setFont(font);
    const QFontMetrics fm(font);
    // Base units as the platform takes them from the dialog font.
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = fm.height();
    const QSize first = MapDialogRect(0, 0, kDialogWidth, kDialogHeight).size();

    // Group boxes first, so that every control lies above them.
    for (const GroupBoxSpec& g : GroupBoxes()) {
        auto* box = new QGroupBox(this);
        box->setGeometry(MapDialogRect(g.x, g.y, g.width, g.height));
        box->setFocusPolicy(Qt::NoFocus);
    }
    for (const StaticLabelSpec& s : StaticLabels()) {
        auto* label = new QLabel(Q(s.caption), this);
        label->setTextFormat(Qt::PlainText);
        const QRect r = MapDialogRect(s.x, s.y, 0, 8);
        label->setGeometry(r.x(), r.y(), fm.horizontalAdvance(label->text()) + 2, r.height());
    }

    QWidget* previous = nullptr;
    for (const ControlSpec& c : ControlTable()) {
        QWidget* w = nullptr;
        const QRect r = MapDialogRect(c.x, c.y, c.width, c.height);
        switch (c.kind) {
            case ControlKind::Edit: {
                auto* e = new QLineEdit(this);
                MakeSingleLine(e);
                e->setReadOnly(c.flags & kReadOnly);
                if (c.flags & kRightAligned) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                e->setTextMargins(0, 0, 0, 0);
                w = e;
                break;
            }
            case ControlKind::Button: {
                auto* b = new QPushButton(Q(c.caption), this);
                b->setAutoDefault(false);
                b->setDefault(false);
                connect(b, &QPushButton::clicked, this,
                        [this, id = c.id] { Emit(id, UiEvent::Clicked); });
                w = b;
                break;
            }
            case ControlKind::Check: {
                auto* b = new QCheckBox(Q(c.caption), this);
                connect(b, &QCheckBox::clicked, this,
                        [this, id = c.id] { Emit(id, UiEvent::Clicked); });
                w = b;
                break;
            }
            case ControlKind::DropDown: {
                auto* d = new DropDown(this);
                for (std::u16string_view item : c.items) d->addItem(Q(item));
                d->setCurrentIndex(-1);
                connect(d, &DropDown::closedUp, this,
                        [this, id = c.id] { Emit(id, UiEvent::DropDownClosed); });
                w = d;
                break;
            }
            case ControlKind::DatePicker: {
                auto* d = new DatePicker(c.flags & kNoDateState, this);
                connect(d, &DatePicker::userChanged, this,
                        [this, id = c.id] { Emit(id, UiEvent::DateChanged); });
                connect(d, &DatePicker::calendarClosed, this,
                        [this, id = c.id] { Emit(id, UiEvent::CalendarClosed); });
                w = d;
                break;
            }
            case ControlKind::ListBox: {
                if (c.id == id::kMainList) {
                    mainList_ = new MainListView(this);
                    mainList_->setSelectionMode(QAbstractItemView::SingleSelection);
                    mainList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
                    mainList_->setTextElideMode(Qt::ElideNone);
                    mainList_->setWordWrap(false);
                    mainList_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
                    mainList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    mainList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    connect(mainList_, &MainListView::userSelectionChanged, this,
                            [this] { Emit(id::kMainList, UiEvent::SelectionChanged); });
                    connect(mainList_, &QAbstractItemView::doubleClicked, this,
                            [this] { Emit(id::kMainList, UiEvent::DoubleClicked); });
                    w = mainList_;
                } else {
                    auto* l = new QListWidget(this);
                    l->setSortingEnabled(c.flags & kSorted);
                    w = l;
                }
                break;
            }
            case ControlKind::ProgressBar: {
                w = new ProgressBar(this);
                break;
            }
            case ControlKind::Label: {
                auto* l = new QLabel(Q(c.caption), this);
                l->setTextFormat(Qt::PlainText);
                if (c.flags & kRightAligned) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c.flags & kSunken) {
                    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                    l->setMargin(1);
                }
                if (c.flags & kWarning) {
                    // Dark red on pale yellow, readable in light and dark themes alike.
                    QPalette palette = l->palette();
                    palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
                    palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC0));
                    l->setPalette(palette);
                    l->setAutoFillBackground(true);
                    // A little smaller than the form's text: one line in a narrow place.
                    QFont font = l->font();
                    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 0.9);
                    l->setFont(font);
                }
                w = l;
                break;
            }
            case ControlKind::Link: {
                auto* l = new LinkLabel(this);
                connect(l, &LinkLabel::clicked, this, [this, l, id = c.id] {
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    Emit(id, UiEvent::Clicked);
                    QApplication::restoreOverrideCursor();
                    l->MarkVisited();
                });
                w = l;
                break;
            }
        }
        w->setGeometry(r);
        if (c.flags & kHidden) w->hide();
        if (c.flags & kDisabled) w->setEnabled(false);
        Register(c.id, w);
        if (w->focusPolicy() != Qt::NoFocus) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
    // The combo boxes keep the edit height; their lists open below them.
    for (const ControlSpec& c : ControlTable())
        if (c.kind == ControlKind::DropDown)
            widgets_[c.id]->setGeometry(MapDialogRect(c.x, c.y, c.width, 12));

    for (const TooltipSpec& t : Tooltips())
        if (QWidget* w = Widget(t.id)) w->setToolTip(Q(t.text));

    // The window can be resized: the main list takes what it gains and gives up height down
    // to five lines; every other control keeps its place.
    mainList_->ensurePolished();
    const int listChrome =
        2 * mainList_->frameWidth() + mainList_->horizontalScrollBar()->sizeHint().height();
    listLayout_.list = FromQRect(mainList_->geometry());
    listLayout_.inner = {first.width(), first.height()};
    listLayout_.minListHeight = kMinListLines * fm.height() + listChrome;
    const Size least = MinimumInnerSize(listLayout_);
    setMinimumSize(least.width, least.height);
    resize(first);

    model_ = nullptr;
}

void QtMainWindow::Attach(WindowEvents* events, RosterList* roster) {
    events_ = events;
    roster_ = roster;
    delete model_;
    model_ = new RosterModel(*roster, nullptr);
    mainList_->SetLineSize(QSize(kListExtent, fontMetrics().height()));
    mainList_->setModel(model_);
}

void QtMainWindow::Start() {
    if (events_) events_->OnInitDialog();
}

QWidget* QtMainWindow::Widget(int id) const {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
}

int QtMainWindow::IdOf(const QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        auto it = ids_.find(w);
        if (it != ids_.end()) return it->second;
    }
    return 0;
}

void QtMainWindow::Emit(int id, UiEvent event) {
    if (events_) events_->OnEvent(id, event);
}

int QtMainWindow::FocusedId() const { return IdOf(focusWidget()); }

void QtMainWindow::SettleFocus() {
    if (settling_ || !events_) return;  // the running pass picks the move up
    settling_ = true;
    // A handler that moves the focus again starts another pass; a bounded number of passes
    // keeps two handlers that send the focus to each other from looping for ever.
    for (int pass = 0; pass < 16; ++pass) {
        const int now = FocusedId();
        if (now == reportedFocus_) break;
        const int old = reportedFocus_;
        reportedFocus_ = 0;
        if (old) events_->OnEvent(old, UiEvent::FocusOut);
        if (FocusedId() != now) continue;  // the leave handler sent the focus elsewhere
        reportedFocus_ = now;
        if (now) events_->OnEvent(now, UiEvent::FocusIn);
    }
    settling_ = false;
}

bool QtMainWindow::eventFilter(QObject* o, QEvent* e) {
    // Exposed once the window manager has framed and mapped the window.
    if (fitPending_ && e->type() == QEvent::Expose && o == windowHandle())
        QTimer::singleShot(0, this, [this] { FitFrameToScreen(); });
    if (o == this && e->type() == QEvent::WindowBlocked) {
        ++boxesOpened_;  // a message box (or another modal window) opens over the window
        return false;
    }
    if (o == this && e->type() == QEvent::WindowUnblocked) {
        // The owner is active again when its box closes, whether or not a window manager
        // hands the activation back.
        activateWindow();
        return false;
    }
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
        case QEvent::FocusIn: {
            // Also on returning from a message box or a drop-down list: mostly the focus is
            // where it was, but a press into the inactive window moves it without a report.
            if (w->window() != this) break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                qobject_cast<QLineEdit*>(w)) {
                // An edit selects all of its text when Tab brings the focus: that comes first,
                // so that the caret or selection the enter handler sets stands.
                static_cast<QObject*>(w)->event(e);
                SettleFocus();
                return true;
            }
            if (reason != Qt::MouseFocusReason) {
                SettleFocus();
                break;
            }
            // A press gives the focus before the control sees the press.
            const int before = boxesOpened_;
            SettleFocus();
            boxOnPressFocus_ = boxesOpened_ != before;
            break;
        }
        case QEvent::KeyPress: {
            if (w->window() != this || !events_) break;
            SettleFocus();  // a key in the inactive window may follow an unreported move
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return events_->PreTranslateKey(Key::Enter);
            if (key == Qt::Key_Escape) return events_->PreTranslateKey(Key::Escape);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (w->window() != this) break;
            swallowRelease_ = false;
            // The press has given the focus already; in an inactive window it did so without
            // a focus event, so the move is reported now. When a leave handler moved the focus
            // elsewhere, or showed a message box, the click is lost, as it is on the platform
            // the program was written for: the box took the mouse, the control never gets
            // the button-up.
            const int before = boxesOpened_;
            SettleFocus();
            const bool box = std::exchange(boxOnPressFocus_, false) || boxesOpened_ != before;
            const int target = IdOf(w);
            QWidget* cw = Widget(target);
            const bool moved =
                target && cw && (cw->focusPolicy() & Qt::ClickFocus) && FocusedId() != target;
            if (moved || box) {
                // The button may have come up while the box was open; then no release follows.
                swallowRelease_ = QApplication::mouseButtons() != Qt::NoButton;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (swallowRelease_ && w->window() == this) {
                swallowRelease_ = false;
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

void QtMainWindow::closeEvent(QCloseEvent* e) {
    if (!events_ || events_->OnCloseRequest()) {
        closed_ = true;
        e->accept();
    } else {
        e->ignore();
    }
}

// Linux window managers give a program no system menu; the window's own context menu holds
// the about item instead. Over the main list it offers the import first.
void QtMainWindow::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* import = nullptr;
    if (mainList_ && mainList_->geometry().contains(e->pos())) {
        import = menu.addAction(QStringLiteral("名簿取込(&I)..."));
        menu.addSeparator();
    }
    QAction* about = menu.addAction(QStringLiteral("バージョン情報 zorvel(&A)..."));
    QAction* chosen = menu.exec(e->globalPos());
    if (!events_ || !chosen) return;
    if (chosen == about) events_->OnSystemCommand(kAboutCommand);
    if (chosen == import) Emit(id::kImport, UiEvent::Clicked);
}

void QtMainWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (mainList_) mainList_->setGeometry(ToQRect(MainListRect(listLayout_, {width(), height()})));
    NoteNormalPlace();
}

void QtMainWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    NoteNormalPlace();
    if (fitPending_) QTimer::singleShot(0, this, [this] { FitFrameToScreen(); });
}

void QtMainWindow::NoteNormalPlace() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    if (geometry() == normal_) return;
    previousNormal_ = normal_;
    normal_ = geometry();
}

void QtMainWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMaximized)) return;
    // When the maximised size came first, it was taken for the normal place.
    const QScreen* s = screen();
    if (s && normal_ == geometry() && previousNormal_.isValid() &&
        frameGeometry().size() == s->availableGeometry().size())
        normal_ = previousNormal_;
}

void QtMainWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (std::exchange(shownOnce_, true)) return;
    // The window manager frames the window after it is mapped, and then moves it.
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { FitFrameToScreen(); });
}

std::vector<ScreenArea> QtMainWindow::ScreenAreas() const {
    return screens_ ? screens_->Areas() : QtScreens().Areas();
}

FrameMargins QtMainWindow::Frame() const {
    const QWindow* w = windowHandle();
    if (!isVisible() || !w) return kAssumedFrame;
    const QMargins m = w->frameMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

void QtMainWindow::PlaceWindow(const WindowPlacement& stored) {
    const Size first = listLayout_.inner;
    const Size least{minimumWidth(), minimumHeight()};
    requested_ = stored;
    const WindowPlacement p = FitPlacement(stored, first, least, Frame(), ScreenAreas());
    if (p.positioned)
        setGeometry(ToQRect(p.inner));
    else
        resize(p.inner.width, p.inner.height);
    normal_ = previousNormal_ = geometry();
    // Set after the geometry, which the window keeps as the one to return to.
    if (p.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    opened_ = CurrentPlacement();
}

WindowPlacement QtMainWindow::CurrentPlacement() const {
    const bool maximised = windowState() & Qt::WindowMaximized;
    const QRect r = (maximised || isFullScreen()) && normal_.isValid() ? normal_ : geometry();
    return WindowPlacement{FromQRect(r), true, maximised};
}

std::optional<WindowPlacement> QtMainWindow::Placement() const {
    const WindowPlacement now = CurrentPlacement();
    if (now == opened_) return std::nullopt;
    return now;
}

void QtMainWindow::FitFrameToScreen() {
    if (!fitPending_ || !windowHandle() || windowHandle()->frameMargins().isNull()) return;
    fitPending_ = false;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const std::vector<ScreenArea> areas = ScreenAreas();
    const QRect outer = frameGeometry();
    const bool inside = std::any_of(areas.begin(), areas.end(), [&](const ScreenArea& a) {
        return ToQRect(a.available).contains(outer);
    });
    // Placed smaller than asked for, with the assumed frame: the real one may leave more room.
    const Size least{minimumWidth(), minimumHeight()};
    const WindowPlacement wanted = FitPlacement(requested_, listLayout_.inner, least, {}, {});
    const bool shrunk = width() < wanted.inner.width || height() < wanted.inner.height;
    if (inside && !shrunk) return;
    const WindowPlacement p = FitPlacement(requested_, listLayout_.inner, least, Frame(), areas);
    if (p.inner == CurrentPlacement().inner) return;
    setGeometry(ToQRect(p.inner));
    opened_ = {p.inner, true, false};
}

}  // namespace zl
