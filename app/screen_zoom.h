// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 5.0;
inline constexpr double kZoomToFit = 0.0;  // a zoom that stands for "as large as fits"

struct TScreenArea {
    int width;
    int height;
};

// What the window manager adds around a window, which is not known before
// the window is shown: a title bar and thin borders.
inline constexpr TScreenArea kFrameAllowance{16, 48};

// The largest zoom, in steps of 0.05 between the quiz's least and greatest,
// at which a window of `window` pixels with its frame fits into `free`.
double LargestFittingZoom(TScreenArea window, TScreenArea free);

struct TZoomChoice {
    double factor;
    std::string note;  // German, for the error output, where a given factor is lowered
};

// `requested` is a factor or, with kZoomToFit, as large as fits.
TZoomChoice ChooseZoom(double requested, TScreenArea window, TScreenArea free);

// The free area (without panels and docks) of the screen the quiz opens on,
// in the screen's pixels; none where Qt finds no screen. Starts and ends an
// application object of its own: the zoom must be set before the quiz's.
std::optional<TScreenArea> FreeScreenArea();
