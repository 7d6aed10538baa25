// The main window's size and place: how the main list follows the window's size, where the
// window opens on the screens it finds, and the keys of the settings file that keep its place
// between runs.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Controls.h"
#include "platform/Services.h"

namespace zl {

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The frame that the window manager draws around the inner area.
struct FrameMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The main list in the inner area of the first-start size, and the least height it may have
// (five lines with its frame and scroll bar). Every other control keeps its place and size.
struct ListLayout {
    ScreenRect list;
    Size inner;
    int minListHeight = 0;
};

// The main list's rectangle in an inner area of `inner`: it takes all the width and height
// beyond the first-start size, and gives up height down to its least height.
ScreenRect MainListRect(const ListLayout& layout, Size inner);
// The smallest inner area: the first-start width, and the height that leaves the main list
// its least height.
Size MinimumInnerSize(const ListLayout& layout);

// Where the window opens: the stored size (or `first` when none is stored), never smaller than
// `minimum`, shrunk so that the window with its frame fits the available area of its screen;
// at the stored position moved wholly into that area, or centred on the primary screen when
// no position is stored or the stored one lies off every screen. The result is positioned
// unless there is no screen at all; it keeps the stored maximised state.
WindowPlacement FitPlacement(const WindowPlacement& stored, Size first, Size minimum,
                             const FrameMargins& frame, const std::vector<ScreenArea>& screens);

// The keys "Left", "Top", "Width", "Height" (whole numbers) and "Maximized" (on-switch) of
// section "Window". A size is taken only when both numbers are above 0, a position only when
// both are whole numbers.
WindowPlacement ReadWindowPlacement(const std::filesystem::path& file);
// Writes the five keys; false when the file could not be written.
bool WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);

}  // namespace zl
