// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// "n %": right ÷ questions × 100 in double precision, rounded to the nearest
// integer with halves to the even neighbour. Empty while nothing was asked.
std::string ScoreText(int right, int questions);
