/*
 * Works out where the main window and its list go, and reads and writes the window's place in the
 * Window section of the settings file. A stored place is read as bounded whole numbers, then
 * fitted onto the screen that shows most of it; a place that is off every screen is centred on the
 * first one instead. The list keeps its layout width or grows, and its height follows the window
 * down to a minimum, which MinimumInnerSize turns into the smallest inner size.
 */
#include "app/WindowLayout.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "app/ProfileFile.h"
#include "platform/TextUtil.h"

namespace zl {

namespace {

// The part of two rectangles that both cover, as an area; 0 when they do not meet.
long long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    // The sums are done in long long so that coordinate plus size cannot overflow. Example: a at x
    // 0 width 100 and b at x 50 width 100 give min(100,150) - max(0,50) = 50.
    const long long w = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Places a length within [low, high - length] where it fits, else at low.
int ClampStart(int start, int length, int low, int high) {
    // When length exceeds high - low, the min lands below low and the max returns low. Example:
    // start 900, length 300, low 0, high 1000 gives min(900,700) = 700.
    return std::max(low, std::min(start, high - length));
}

// Far beyond any desktop, and far enough from the limits of int that sums of coordinates and
// sizes cannot overflow.
constexpr int kMaxCoordinate = 1'000'000;

std::optional<int> WholeNumber(const std::u16string& text) {
    std::string ascii;
    for (char16_t c : text) {
        // Any character outside ASCII rejects the text, so full-width digits are not taken as a
        // number.
        if (c > 0x7f) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    int value = 0;
    const char* end = ascii.data() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.data(), end, value);
    // from_chars accepts a leading minus but no plus sign or spaces, and ptr != end rejects
    // trailing text. So " 12", "+12" and "12px" all read as no number.
    if (ascii.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
    return value;
}

}  // namespace

// The list only ever gains width. Its height changes by as much as the inner height does, but
// never goes below minListHeight. Example: with a layout inner height of 600, a list height of 400
// and a minimum of 100, an inner height of 300 gives max(100, 100) = 100.
ScreenRect MainListRect(const ListLayout& layout, Size inner) {
    ScreenRect r = layout.list;
    r.width += std::max(0, inner.width - layout.inner.width);
    r.height = std::max(layout.minListHeight, r.height + inner.height - layout.inner.height);
    return r;
}

Size MinimumInnerSize(const ListLayout& layout) {
    // The layout's inner height less the room the list gives up down to its minimum. With the
    // numbers above this is 600 - 400 + 100 = 300, the height at which MainListRect reaches the
    // minimum list height.
    return {layout.inner.width, layout.inner.height - layout.list.height + layout.minListHeight};
}

WindowPlacement FitPlacement(const WindowPlacement& stored, Size first, Size minimum,
                             const FrameMargins& frame, const std::vector<ScreenArea>& screens) {
    WindowPlacement out = stored;
    // The stored size is used only when both sides are positive; otherwise the first size is used.
    // Either result is raised to the minimum.
    const bool sized = stored.inner.width > 0 && stored.inner.height > 0;
    out.inner.width = std::max(sized ? stored.inner.width : first.width, minimum.width);
    out.inner.height = std::max(sized ? stored.inner.height : first.height, minimum.height);
    // With no screens, the stored position is returned untouched and positioned is left as stored.
    if (screens.empty()) return out;

    // The screen that shows most of the stored window; none when it lies off every screen.
    const ScreenArea* screen = nullptr;
    if (stored.positioned) {
        const ScreenRect outer{stored.inner.x - frame.left, stored.inner.y - frame.top,
                               out.inner.width + frame.left + frame.right,
                               out.inner.height + frame.top + frame.bottom};
        // Starting from 0 means a window that meets no screen gets none. The strict > keeps the
        // earlier screen when two screens overlap it equally.
        long long best = 0;
        for (const ScreenArea& s : screens)
            if (const long long a = OverlapArea(outer, s.available); a > best) {
                best = a;
                screen = &s;
            }
    }
    const bool keepPosition = screen != nullptr;
    if (!screen) screen = &screens.front();

    const ScreenRect& area = screen->available;
    const int roomW = area.width - frame.left - frame.right;
    const int roomH = area.height - frame.top - frame.bottom;
    // The minimum wins over the room left on the screen, so the window can be larger than the
    // screen's available area.
    out.inner.width = std::max(std::min(out.inner.width, roomW), minimum.width);
    out.inner.height = std::max(std::min(out.inner.height, roomH), minimum.height);
    const int left = area.x + frame.left, top = area.y + frame.top;
    if (keepPosition) {
        // Keeps the inner rectangle inside the screen's area less the frame. A window too large
        // for that is aligned to the left or top edge.
        out.inner.x = ClampStart(stored.inner.x, out.inner.width, left, left + roomW);
        out.inner.y = ClampStart(stored.inner.y, out.inner.height, top, top + roomH);
    } else {
        // Example: a room of 1000 and a width of 600 put the window at left + 200. A window wider
        // than the room starts at left.
        out.inner.x = left + std::max(0, (roomW - out.inner.width) / 2);
        out.inner.y = top + std::max(0, (roomH - out.inner.height) / 2);
    }
    out.positioned = true;
    return out;
}

WindowPlacement ReadWindowPlacement(const std::filesystem::path& file) {
    auto number = [&file](std::u16string_view key) {
        return WholeNumber(GetProfileString(file, u"Window", key, u""));
    };
    WindowPlacement p;
    const std::optional<int> left = number(u"Left"), top = number(u"Top");
    const std::optional<int> width = number(u"Width"), height = number(u"Height");
    // Width and height are taken only as a pair of positive numbers, and Left and Top only as a
    // pair. A half-written place therefore falls back to the defaults in FitPlacement.
    if (width && height && *width > 0 && *height > 0) {
        p.inner.width = *width;
        p.inner.height = *height;
    }
    if (left && top) {
        p.inner.x = *left;
        p.inner.y = *top;
        p.positioned = true;
    }
    p.maximised = GetProfileString(file, u"Window", u"Maximized", u"OFF") == u"ON";
    return p;
}

bool WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    const struct {
        std::u16string_view key;
        std::u16string value;
    } keys[] = {{u"Left", ToU16(placement.inner.x)},
                {u"Top", ToU16(placement.inner.y)},
                {u"Width", ToU16(placement.inner.width)},
                {u"Height", ToU16(placement.inner.height)},
                {u"Maximized", placement.maximised ? u"ON" : u"OFF"}};
    bool ok = true;
    // The write is evaluated before && ok, so every key is still written after an earlier failure;
    // the result is false if any single write failed.
    for (const auto& k : keys) ok = WriteProfileString(file, u"Window", k.key, k.value) && ok;
    return ok;
}

}  // namespace zl
