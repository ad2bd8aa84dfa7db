// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/finding.h"

#include <optional>
#include <string>

// The tool's command that mends the finding, to be run where the quiz runs;
// nothing where no command does, or where the name cannot be typed (control
// characters, bytes that are not UTF-8).
std::optional<std::string> KatalogRemedy(const TFinding& finding);
