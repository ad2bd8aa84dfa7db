// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window whose frame has the size `frame` goes: at `wanted` where it
// fits in the screen's `available` area, otherwise moved just enough to fit;
// one larger than the area starts at the area's top-left corner. The window
// is never resized.
QPoint FitOnScreen(QPoint wanted, QSize frame, const QRect& available);
