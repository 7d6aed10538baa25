// The main window on Qt widgets: built from the control table, it implements the Controls
// interface on the real widgets and reports clicks, selections, focus moves, keys and the close
// request to the window logic.
#pragma once

#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QWidget>
#include <map>

#include "app/WindowLayout.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/WindowEvents.h"
#include "roster/RosterList.h"
#include "ui/Widgets.h"

namespace zl {

class QtMainWindow : public QWidget, public Controls {
    Q_OBJECT
public:
    explicit QtMainWindow(QWidget* parent = nullptr);
    ~QtMainWindow() override;

    // Connects the window logic and the roster it shows; call before Start.
    void Attach(WindowEvents* events, RosterList* roster);
    // Runs the start-up handler (the window is not shown yet).
    void Start();

    QWidget* Widget(int id) const;
    int IdOf(const QWidget* w) const;  // the control a widget belongs to, 0 when none
    MainListView* mainList() const { return mainList_; }
    bool closed() const { return closed_; }
    // Dialog base units in pixels (horizontal per 4 units, vertical per 8 units).
    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    // The screens the window opens on; the desktop's own when none are set.
    void SetScreens(Screens* screens) { screens_ = screens; }
    // The height of the main list's lines.
    int ListLineHeight() const { return fontMetrics().height(); }
    // The frame around the window: the window manager's once the window is shown, else a frame
    // a little larger than the usual ones.
    FrameMargins Frame() const;
    // Where the window is: its normal place, and whether it is maximised.
    WindowPlacement CurrentPlacement() const;

    // Controls
    std::u16string Title() const override;
    void SetTitle(std::u16string_view title) override;
    std::u16string Text(int id) const override;
    void SetText(int id, std::u16string_view text) override;
    bool Checked(int id) const override;
    void SetChecked(int id, bool checked) override;
    bool Visible(int id) const override;
    void SetVisible(int id, bool visible) override;
    bool Enabled(int id) const override;
    void SetEnabled(int id, bool enabled) override;
    int Focus() const override;
    void SetFocus(int id) override;
    void TextSelection(int id, int& from, int& to) const override;
    void SetTextSelection(int id, int from, int to) override;
    void SetTooltip(int id, std::u16string_view text) override;
    void OfferCompletions(int id, const std::vector<std::u16string>& texts) override;
    int ListSelection(int id) const override;
    void SetListSelection(int id, int index) override;
    int ListTopIndex(int id) const override;
    void SetListTopIndex(int id, int index) override;
    int ComboCount(int id) const override;
    std::u16string ComboItem(int id, int index) const override;
    void ComboInsert(int id, int index, std::u16string_view text) override;
    int ComboSelection(int id) const override;
    void SetComboSelection(int id, int index) override;
    std::optional<DateTime> PickerValue(int id) const override;
    void SetPickerValue(int id, std::optional<DateTime> value) override;
    void SetProgressRange(int id, int low, int high) override;
    void SetProgressPos(int id, int pos) override;
    void PlaceWindow(const WindowPlacement& stored) override;
    std::optional<WindowPlacement> Placement() const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Build();
    QRect MapDialogRect(int x, int y, int w, int h) const;
    void Register(int id, QWidget* w);
    void Emit(int id, UiEvent event);
    // Brings the reported focus in line with the real one: the leave handler of the control
    // that lost it, then the enter handler of the one that has it.
    void SettleFocus();
    int FocusedId() const;
    // Once the window manager has framed the shown window (or at once where it has a frame of
    // its own): moves and shrinks it into the available area when the real frame is larger
    // than the one it was placed with. Later moves are the user's.
    void FitFrameToScreen();
    std::vector<ScreenArea> ScreenAreas() const;

    WindowEvents* events_ = nullptr;
    RosterList* roster_ = nullptr;
    std::map<int, QWidget*> widgets_;
    std::map<const QWidget*, int> ids_;
    MainListView* mainList_ = nullptr;
    RosterModel* model_ = nullptr;
    int baseX_ = 8, baseY_ = 16;
    Screens* screens_ = nullptr;
    ListLayout listLayout_;
    bool shownOnce_ = false;
    bool fitPending_ = false;    // shown, and not yet fitted with the window manager's frame
    WindowPlacement requested_;  // the stored place the window was opened at
    WindowPlacement opened_;     // where the window put itself
    // The place the window has when not maximised, and the one before it: a window manager
    // may report the maximised size before the maximised state.
    QRect normal_, previousNormal_;
    void NoteNormalPlace();
    int reportedFocus_ = 0;
    bool settling_ = false;
    bool closed_ = false;
    bool swallowRelease_ = false;
    int boxesOpened_ = 0;           // modal windows opened over this one so far
    bool boxOnPressFocus_ = false;  // the focus change of the current press opened one
};

// The dialog font: "ＭＳ ゴシック" 12 point where installed, else IPAGothic.
QFont DialogFont();
// Makes the fonts in the program folder's "fonts" folder (the Windows package's IPA fonts)
// available to the program, before any font is chosen; nothing when there is no such folder.
void LoadProgramFonts();
QIcon AppIcon();
// Loads Qt's own Japanese texts (standard buttons, file dialogs, context menus) from the
// library's translations, so that nothing of the window speaks English. False when they are
// not installed.
bool LoadQtJapanese();

}  // namespace zl
