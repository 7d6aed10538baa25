/*
 * Checks how the main window is sized and placed, and how its place is kept in a settings file.
 * MainListRect gives the list all inner size beyond the first-start layout, and MinimumInnerSize
 * is where the list keeps just five lines. FitPlacement turns a stored placement into one that
 * opens inside a screen's work area. ReadWindowPlacement and WriteWindowPlacement load and store
 * the keys of the [Window] section in a code page 932 file, each test in a fresh temporary folder.
 */
#include <gtest/gtest.h>

#include "app/ProfileFile.h"
#include "app/Settings.h"
#include "app/WindowLayout.h"
#include "platform/CodePage932.h"
#include "platform/FileSystem.h"
#include "tests/unit/TempFolder.h"

namespace zl {
namespace {

// The main list at the first-start size as the window builds it from the dialog font
// (8 × 17 pixels per base unit): 1272 × 744 inside, the list at 48,495, 1176 × 230, and five
// lines of 17 pixels with a frame and scroll bar of 20.
const ListLayout kLayout{{48, 495, 1176, 230}, {1272, 744}, 105};

// The list grows by whatever the inner size exceeds 1272 × 744, but never below 1176 wide or 105
// high. At 1920 × 1040 it becomes 1176 + 648 = 1824 by 230 + 296 = 526.
TEST(MainListRectTest, ListTakesTheExtraRoomAndKeepsFiveLines) {
    struct Case {
        const char* what;
        Size inner;
        ScreenRect list;
    };
    const Case cases[] = {
        {"first-start size", {1272, 744}, {48, 495, 1176, 230}},
        {"larger: all extra width and height", {1920, 1040}, {48, 495, 1824, 526}},
        {"lower: the list gives up height", {1272, 700}, {48, 495, 1176, 186}},
        {"at the least height", {1272, 619}, {48, 495, 1176, 105}},
        {"lower than the least height", {1272, 500}, {48, 495, 1176, 105}},
        {"narrower: the width stays", {1000, 744}, {48, 495, 1176, 230}},
    };
    for (const Case& c : cases) EXPECT_EQ(MainListRect(kLayout, c.inner), c.list) << c.what;
    // The least height is where the list reaches five lines: 744 − (230 − 105) = 619.
    EXPECT_EQ(MinimumInnerSize(kLayout), (Size{1272, 619}));
}

TEST(FitPlacementTest, WindowOpensInsideTheAvailableArea) {
    const Size first{1272, 744}, least{1272, 619};
    // The frame is 32 pixels at the top and 4 on each other side. Expected places are of the inner
    // area, so fitting works on the inner size plus these margins.
    const FrameMargins frame{4, 32, 4, 4};
    const std::vector<ScreenArea> large = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}};
    // 1366 × 768 with a 40-pixel panel at the bottom.
    const std::vector<ScreenArea> laptop = {{{0, 0, 1366, 768}, {0, 0, 1366, 728}}};
    // 1920 × 1080 at 150%: 1280 × 720 logical pixels.
    const std::vector<ScreenArea> scaled = {{{0, 0, 1280, 720}, {0, 0, 1280, 720}}};
    // A second screen to the right of the primary one, its panel on the left.
    const std::vector<ScreenArea> two = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
                                         {{1920, 0, 1600, 1024}, {1960, 0, 1560, 1024}}};
    auto stored = [](int x, int y, int w, int h, bool maximised = false) {
        return WindowPlacement{{x, y, w, h}, true, maximised};
    };
    auto at = [](int x, int y, int w, int h, bool maximised = false) {
        return WindowPlacement{{x, y, w, h}, true, maximised};
    };
    struct Case {
        const char* what;
        WindowPlacement stored;
        std::vector<ScreenArea> screens;
        WindowPlacement expected;
    };
    // Centring works on the outer size. On the large screen, (1920 − 1280) / 2 + 4 = 324 and (1080
    // − 780) / 2 + 32 = 182. On the laptop, the height is cut to the work area: 728 − 36 = 692.
    const Case cases[] = {
        {"first start on a large screen: centred", {}, large, at(324, 182, 1272, 744)},
        {"first start on a laptop with a panel: lower list", {}, laptop, at(47, 32, 1272, 692)},
        {"first start at 150%", {}, scaled, at(4, 32, 1272, 684)},
        {"stored place kept", stored(100, 50, 1500, 900), large, at(100, 50, 1500, 900)},
        {"stored size larger than the screen: shrunk and moved in", stored(100, 100, 1600, 900),
         laptop, at(4, 32, 1358, 692)},
        {"partly off the bottom right: moved in", stored(1800, 900, 1272, 744), large,
         at(644, 332, 1272, 744)},
        {"off every screen: position ignored, size kept", stored(5000, 5000, 1300, 760), large,
         at(310, 174, 1300, 760)},
        {"on the second screen: stays there", stored(2000, 100, 1272, 744), two,
         at(2000, 100, 1272, 744)},
        {"behind the second screen's panel: moved beside it", stored(1930, 100, 1272, 744), two,
         at(1964, 100, 1272, 744)},
        {"smaller than the least size", stored(10, 40, 800, 400), large, at(10, 40, 1272, 619)},
        {"size without a position: centred", WindowPlacement{{0, 0, 1400, 800}, false, false},
         large, at(260, 154, 1400, 800)},
        {"maximised kept with its normal place", stored(100, 50, 1272, 744, true), laptop,
         at(90, 32, 1272, 692, true)},
        {"no screens: the size alone", stored(100, 50, 1500, 900), {}, at(100, 50, 1500, 900)},
    };
    for (const Case& c : cases) {
        // Behind the second screen's panel, x becomes 1960 + 4 = 1964 so the left frame clears the
        // work area. A stored size below the least one is raised to it, keeping the position.
        const WindowPlacement p = FitPlacement(c.stored, first, least, frame, c.screens);
        EXPECT_EQ(p, c.expected) << c.what << ": " << p.inner.x << "," << p.inner.y << " "
                                 << p.inner.width << "x" << p.inner.height;
    }
}

class WindowPlacementFileTest : public ::testing::Test {
protected:
    TempFolder temp{"zorvel-window"};
    std::filesystem::path ini = temp.path() / "zorvel.ini";
};

TEST_F(WindowPlacementFileTest, KeysRead) {
    struct Case {
        const char* what;
        std::u16string keys;
        WindowPlacement expected;
    };
    // Any bad value gives a default placement: not a whole number, zero or negative, or out of
    // range. A size alone reads with no position, and Left and Top alone read with a zero size.
    const Case cases[] = {
        {"no keys", u"", {}},
        {"all keys",
         u"Left=-1200\r\nTop=30\r\nWidth=1400\r\nHeight=800\r\nMaximized=ON\r\n",
         {{-1200, 30, 1400, 800}, true, true}},
        {"size only", u"Width=1400\r\nHeight=800\r\n", {{0, 0, 1400, 800}, false, false}},
        {"position only", u"Left=5\r\nTop=6\r\n", {{5, 6, 0, 0}, true, false}},
        {"not whole numbers",
         u"Left=5px\r\nTop=6\r\nWidth=1400.5\r\nHeight=800\r\nMaximized=on\r\n",
         {}},
        {"a width of 0", u"Width=0\r\nHeight=800\r\n", {}},
        {"negative height", u"Width=1400\r\nHeight=-800\r\n", {}},
        {"number too large", u"Width=99999999999\r\nHeight=800\r\n", {}},
        {"beyond any desktop", u"Left=2147483647\r\nTop=0\r\nWidth=1400\r\nHeight=2000000\r\n", {}},
    };
    for (const Case& c : cases) {
        WriteBytes(ini, ToCp932(u"[Window]\r\nTitle=x\r\n" + c.keys));
        EXPECT_EQ(ReadWindowPlacement(ini), c.expected) << c.what;
        // ReadSettings must report the same placement as the direct read.
        EXPECT_EQ(ReadSettings(ini).window, c.expected) << c.what;
    }
}

TEST_F(WindowPlacementFileTest, WrittenKeysReadBackAndOtherKeysStay) {
    // Width is rewritten where it stands, and the missing keys are added at the end of [Window] in
    // the order Left, Top, Height, Maximized. Title and the [Clear] section stay as they were.
    WriteBytes(ini, ToCp932(u"[Window]\r\nTitle=後援会\r\nWidth=1\r\n[Clear]\r\nNameClear=ON\r\n"));
    const WindowPlacement p{{-20, 40, 1500, 900}, true, true};
    ASSERT_TRUE(WriteWindowPlacement(ini, p));
    EXPECT_EQ(ReadWindowPlacement(ini), p);
    EXPECT_EQ(ReadWholeFile(ini).value_or(""),
              ToCp932(u"[Window]\r\nTitle=後援会\r\nWidth=1500\r\nLeft=-20\r\nTop=40\r\n"
                      u"Height=900\r\nMaximized=ON\r\n[Clear]\r\nNameClear=ON\r\n"));
}

TEST_F(WindowPlacementFileTest, WriteIntoAMissingFileCreatesIt) {
    // With no file, the section is written with all five keys in order, each ended by CRLF.
    ASSERT_TRUE(WriteWindowPlacement(ini, {{1, 2, 1300, 700}, true, false}));
    EXPECT_EQ(ReadWholeFile(ini).value_or(""),
              "[Window]\r\nLeft=1\r\nTop=2\r\nWidth=1300\r\nHeight=700\r\nMaximized=OFF\r\n");
}

}  // namespace
}  // namespace zl
