// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz_animal.h"

#include <string_view>

// Short names never apply at level 4.
constexpr bool ShortNamesInForce(bool shortNamesChecked, bool level4Checked)
{
    return shortNamesChecked && !level4Checked;
}

// A stored short name starting with "-" means none of its own: the quiz
// shows the full name instead.
constexpr bool MeansNoShortName(std::string_view storedShortName)
{
    return !storedShortName.empty() && storedShortName.front() == '-';
}

// The name under which an animal is shown, offered and judged, as stored.
inline std::string_view NameOf(const TQuizAnimal& animal, bool shortNames)
{
    return shortNames ? animal.ShortName.Text() : animal.Name.Text();
}
