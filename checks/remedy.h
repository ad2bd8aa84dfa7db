// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "finding.h"

#include <optional>
#include <string>

// What kind of thing mends a finding. Each program names its own command or
// button for a kind; the checks know none of them.
enum class TRemedy {
    None,
    FitPicture,  // the picture is there: fit it, turn it upright or make it a JPEG
    NewPicture,  // nothing is left to fit: a picture must come anew
};

TRemedy RemedyOf(const TFinding& finding);

// The finding's message, followed by how a program mends it where it can.
std::string WithRemedy(const TFinding& finding, const std::optional<std::string>& remedy);
