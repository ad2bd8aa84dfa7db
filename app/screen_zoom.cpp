// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_zoom.h"

#include "platform/no_screen_ending.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Picks the factor the window is drawn at. FreeScreenArea measures the screen with a short-lived
// application object, LargestFittingZoom turns such an area and the window's size into a factor,
// and ChooseZoom holds the requested factor against it. The environment variables changed for
// measuring are put back before FreeScreenArea returns.
constexpr double kZoomStep = 0.05;

std::string GermanFactor(double factor)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", factor);
    std::string german = text;
    std::replace(german.begin(), german.end(), '.', ',');
    return german;
}

}  // namespace

double LargestFittingZoom(TScreenArea window, TScreenArea free)
{
    // The frame is taken off unscaled. A 723 × 446 window on a free 1920 × 1032 gives 2.63 across
    // and 2.21 down; the smaller is 44 whole steps, so 2.2.
    const double across = double(free.width - kFrameAllowance.width) / window.width;
    const double down = double(free.height - kFrameAllowance.height) / window.height;
    // The small addend keeps 1.6 from coming out as 1.55 through rounding.
    const double steps = std::floor(std::min(across, down) / kZoomStep + 1e-9);
    // On a screen too small even for kMinZoom the result is still kMinZoom.
    return std::clamp(steps * kZoomStep, kMinZoom, kMaxZoom);
}

TZoomChoice ChooseZoom(double requested, TScreenArea window, TScreenArea free)
{
    const double fitting = LargestFittingZoom(window, free);
    // Asked first: kZoomToFit is 0, so the comparison below would return it as a factor.
    if (requested == kZoomToFit)
        return {fitting, ""};
    if (requested <= fitting)
        return {requested, ""};
    return {fitting, "Mit --zoom " + GermanFactor(requested) + " passt das Fenster nicht auf den Bildschirm (frei: " +
                         std::to_string(free.width) + " × " + std::to_string(free.height) + "), es kommt mit " +
                         GermanFactor(fitting) + "."};
}

std::optional<TScreenArea> FreeScreenArea()
{
    // Measured in the screen's own pixels, as the quiz draws without scaling.
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR");
    const bool setScaling = qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING");
    if (setScaling)
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    std::optional<TScreenArea> area;
    {
        // The block ends the measuring object before the function returns, as Qt allows one
        // application object at a time.
        int argc = 1;
        char name[] = "wildrix";
        char* argv[] = {name, nullptr};
        const TNoScreenEnding noScreen("wildrix");
        const QGuiApplication measuring(argc, argv);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect free = screen->availableGeometry();
            area = TScreenArea{free.width(), free.height()};
        }
    }
    if (setScaling)
        qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    if (!scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    return area;
}
