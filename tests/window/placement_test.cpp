// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place on screens of several sizes: ctest runs this once for
// each, on an offscreen screen of that size.
#include "platform/window_placement.h"
#include "window/wildrix_form.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, KeepsItsPlaceWhereItFitsAndMovesJustEnoughWhereNot)
{
    struct TExpected {
        QSize screen;  // available, in the window's pixels
        QPoint place;
    };
    const TExpected expected[] = {
        {{1280, 900}, {263, 152}},
        {{800, 800}, {77, 152}},  // the offscreen platform's own
        {{800, 600}, {77, 152}},
        {{640, 480}, {0, 34}},
        {{640, 450}, {0, 4}},  // 1280 × 900 at a scale factor of 2
    };
    TfWildrix form;
    form.Show();
    QWidget* window = form.Window();
    const QSize screen = window->screen()->availableGeometry().size();
    for (const TExpected& e : expected) {
        if (e.screen != screen)
            continue;
        EXPECT_EQ(window->frameGeometry().topLeft(), e.place);
        EXPECT_EQ(window->size(), QSize(723, 446));  // never resized
        return;
    }
    FAIL() << "no expectation for a screen of " << screen.width() << " x " << screen.height();
}

}  // namespace
