// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <algorithm>

namespace {

int FitAlong(int wanted, int size, int start, int length)
{
    const int last = start + length - size;  // the last place where it still fits
    // With start 0, length 1280 and size 723, `last` is 557: wanted 700 gives 557, and -5 gives 0.
    // With size 1400 it is -120, and the outer max gives the start.
    return std::max(start, std::min(wanted, last));
}

}  // namespace

QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect& available)
{
    return {FitAlong(wanted.x(), frame.width(), available.left(), available.width()),
            FitAlong(wanted.y(), frame.height(), available.top(), available.height())};
}
