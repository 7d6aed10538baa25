// The window's size and place: the screens it opens on, the user resizing, moving and
// maximising it, and what the window and its main list then show.
#include <QApplication>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <iostream>

#include "Scenario.h"
#include "ui/QtServices.h"

namespace scenario {

namespace {

// Reads the whole numbers of arguments from, from + 1, ... into out.
bool Numbers(Scenario& s, const Command& c, std::size_t from, std::size_t n, int* out) {
    if (!s.NeedArgs(c, from + n)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = s.Arg(c, from + i);
        char* end = nullptr;
        const long v = std::strtol(a.c_str(), &end, 10);
        if (a.empty() || *end) {
            s.Fail("expected a whole number, found " + Show(a));
            return false;
        }
        out[i] = static_cast<int>(v);
    }
    return true;
}

std::string RectText(const QRect& r) {
    return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           " " + std::to_string(r.height());
}

QRect ToQRect(const zl::ScreenRect& r) { return QRect(r.x, r.y, r.width, r.height); }

std::vector<zl::ScreenArea> Areas(Scenario& s) {
    return s.world_.realScreens ? zl::QtScreens().Areas() : s.world_.screens;
}

// The available area of the screen that shows most of the window.
QRect AvailableAround(Scenario& s, const QRect& outer) {
    QRect best;
    long long most = -1;
    for (const zl::ScreenArea& a : Areas(s)) {
        const QRect r = ToQRect(a.available).intersected(outer);
        const long long area = r.isEmpty() ? 0 : 1LL * r.width() * r.height();
        if (area > most) {
            most = area;
            best = ToQRect(a.available);
        }
    }
    return best;
}

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// "screen W H [X Y W H]": one screen of W × H whose available area (without panels) is the
// rectangle given, the whole screen when none is. "screen real": the desktop's own screens.
// The window reads them when it starts.
void ScreenCommand(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    if (s.Arg(c, 1) == "real") {
        s.world_.realScreens = true;
        return;
    }
    int v[6];
    if (!Numbers(s, c, 1, 2, v)) return;
    zl::ScreenArea a{{0, 0, v[0], v[1]}, {0, 0, v[0], v[1]}};
    if (c.args.size() > 3) {
        if (!Numbers(s, c, 3, 4, v + 2)) return;
        a.available = {v[2], v[3], v[4], v[5]};
    }
    s.world_.screens = {a};
    s.world_.realScreens = false;
}

// "resize W H": the user drags the window's edge until its inner area is W × H (the window's
// least size holds).
void Resize(Scenario& s, const Command& c) {
    int v[2];
    if (!s.NeedWindow() || !Numbers(s, c, 1, 2, v)) return;
    s.window_->resize(v[0], v[1]);
    Settle();
}

// "move X Y": the user drags the window until its inner area starts at X,Y.
void Move(Scenario& s, const Command& c) {
    int v[2];
    if (!s.NeedWindow() || !Numbers(s, c, 1, 2, v)) return;
    s.window_->setGeometry(QRect(QPoint(v[0], v[1]), s.window_->size()));
    Settle();
}

// "maximize": the user maximises the window; it fills the available area of its screen
// (a real window manager decides where that is). "restore" undoes it.
void Maximize(Scenario& s, const Command&) {
    if (!s.NeedWindow()) return;
    zl::QtMainWindow& w = *s.window_;
    if (s.world_.realScreens) {
        const QRect before = w.geometry();
        w.showMaximized();
        if (!QTest::qWaitFor([&] { return w.geometry() != before; }, 5000))
            s.Fail("the window manager did not maximise the window");
        return Settle();
    }
    // The offscreen display would maximise to a screen of its own.
    w.overrideWindowState(w.windowState() | Qt::WindowMaximized);
    s.AfterShow();
}

void Restore(Scenario& s, const Command&) {
    if (!s.NeedWindow()) return;
    zl::QtMainWindow& w = *s.window_;
    const zl::ScreenRect n = w.CurrentPlacement().inner;
    const QRect normal(n.x, n.y, n.width, n.height);
    if (s.world_.realScreens) {
        w.showNormal();
        if (!QTest::qWaitFor([&] { return w.geometry() == normal; }, 5000))
            s.Fail("the window manager did not restore the window");
    } else {
        w.overrideWindowState(w.windowState() & ~Qt::WindowMaximized);
        w.setGeometry(normal);  // the normal place, as a window manager gives it back
    }
    Settle();
}

// "expect window X Y W H": the window's inner area on the screen. "expect size W H": its size.
void ExpectWindow(Scenario& s, const Command& c) {
    int v[4];
    if (!s.NeedWindow()) return;
    const QRect g = s.window_->geometry();
    if (s.Arg(c, 1) == "size") {
        if (!Numbers(s, c, 2, 2, v)) return;
        if (g.size() != QSize(v[0], v[1]))
            s.Expected(std::to_string(v[0]) + " " + std::to_string(v[1]),
                       std::to_string(g.width()) + " " + std::to_string(g.height()));
        return;
    }
    if (!Numbers(s, c, 2, 4, v)) return;
    if (g != QRect(v[0], v[1], v[2], v[3]))
        s.Expected(RectText(QRect(v[0], v[1], v[2], v[3])), RectText(g));
}

// "expect minimum W H": the least size of the window's inner area.
void ExpectMinimum(Scenario& s, const Command& c) {
    int v[2];
    if (!s.NeedWindow() || !Numbers(s, c, 2, 2, v)) return;
    const QSize m = s.window_->minimumSize();
    if (m != QSize(v[0], v[1]))
        s.Expected(std::to_string(v[0]) + " " + std::to_string(v[1]),
                   std::to_string(m.width()) + " " + std::to_string(m.height()));
}

// "expect list X Y W H": the main list's place in the window.
void ExpectList(Scenario& s, const Command& c) {
    int v[4];
    if (!s.NeedWindow() || !Numbers(s, c, 2, 4, v)) return;
    const QRect g = s.window_->mainList()->geometry();
    if (g != QRect(v[0], v[1], v[2], v[3]))
        s.Expected(RectText(QRect(v[0], v[1], v[2], v[3])), RectText(g));
}

// "expect place ID X Y W H": a control's place in the window.
void ExpectPlace(Scenario& s, const Command& c) {
    int v[4];
    if (!s.NeedArgs(c, 3)) return;
    QWidget* w = s.Control(s.Arg(c, 2));
    if (!w || !Numbers(s, c, 3, 4, v)) return;
    if (w->geometry() != QRect(v[0], v[1], v[2], v[3]))
        s.Expected(RectText(QRect(v[0], v[1], v[2], v[3])), RectText(w->geometry()));
}

// "expect listrows MIN [MAX]": the number of whole lines the main list has room for.
void ExpectListRows(Scenario& s, const Command& c) {
    int v[2];
    if (!s.NeedWindow() || !Numbers(s, c, 2, 1, v)) return;
    v[1] = v[0];
    if (c.args.size() > 3 && !Numbers(s, c, 3, 1, v + 1)) return;
    const int rows = s.window_->mainList()->viewport()->height() / s.window_->ListLineHeight();
    if (rows < v[0] || rows > v[1])
        s.Expected(v[0] == v[1] ? std::to_string(v[0])
                                : std::to_string(v[0]) + " to " + std::to_string(v[1]),
                   std::to_string(rows) + " lines");
}

// "expect maximized yes|no".
void ExpectMaximized(Scenario& s, const Command& c) {
    bool want = false;
    if (!s.NeedWindow() || !s.NeedArgs(c, 3) || !s.YesNo(s.Arg(c, 2), want)) return;
    if (s.window_->isMaximized() != want) s.Expected(want ? "maximised" : "not maximised", "");
}

// "expect onscreen": the whole window with its frame, and the main list's scroll bars, lie
// inside the available area of one screen.
void ExpectOnScreen(Scenario& s, const Command&) {
    if (!s.NeedWindow()) return;
    zl::QtMainWindow& w = *s.window_;
    const zl::FrameMargins f = w.Frame();
    const QRect outer = w.geometry().adjusted(-f.left, -f.top, f.right, f.bottom);
    const QRect area = AvailableAround(s, outer);
    std::cout << "onscreen: window " << RectText(outer) << " in " << RectText(area) << std::endl;
    if (!area.contains(outer)) s.Expected("the window inside " + RectText(area), RectText(outer));
    const QAbstractItemView* list = w.mainList();
    for (const QScrollBar* bar : {list->horizontalScrollBar(), list->verticalScrollBar()}) {
        const QRect r(bar->mapToGlobal(QPoint(0, 0)), bar->size());
        if (!bar->isVisible() || !area.contains(r))
            s.Expected("a visible scroll bar inside " + RectText(area), RectText(r));
    }
}

const Register commands(Commands(), {{"screen", ScreenCommand},
                                     {"resize", Resize},
                                     {"move", Move},
                                     {"maximize", Maximize},
                                     {"restore", Restore}});
const Register expectations(Expectations(), {{"window", ExpectWindow},
                                             {"size", ExpectWindow},
                                             {"minimum", ExpectMinimum},
                                             {"list", ExpectList},
                                             {"place", ExpectPlace},
                                             {"listrows", ExpectListRows},
                                             {"maximized", ExpectMaximized},
                                             {"onscreen", ExpectOnScreen}});

}  // namespace

void Scenario::AfterShow() {
    if (!window_ || !window_->isMaximized() || world_.realScreens) return;
    Settle();
    // The offscreen display maximises to a screen of its own and then takes no geometry:
    // its window is left in the normal state while the widget stays maximised, and is given
    // the scripted screen's available area less the frame, as a window manager gives it.
    QWindow* handle = window_->windowHandle();
    if (handle->windowStates() & Qt::WindowMaximized) {
        handle->setWindowStates(Qt::WindowNoState);
        Settle();
        window_->overrideWindowState(window_->windowState() | Qt::WindowMaximized);
    }
    const zl::FrameMargins f = window_->Frame();
    const QRect outer =
        ToQRect(window_->CurrentPlacement().inner).adjusted(-f.left, -f.top, f.right, f.bottom);
    handle->setGeometry(AvailableAround(*this, outer).adjusted(f.left, f.top, -f.right, -f.bottom));
    Settle();
}

}  // namespace scenario
