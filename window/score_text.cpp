// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_text.h"

#include <cfenv>
#include <cmath>

std::string ScoreText(int right, int questions)
{
    if (questions <= 0)
        return {};
    const double percent = static_cast<double>(right) / questions * 100;
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    return std::to_string(static_cast<long>(std::nearbyint(percent))) + " %";
}
