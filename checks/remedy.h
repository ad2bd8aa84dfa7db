// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "finding.h"

#include <optional>
#include <string>

// The programs that show findings, each with its own way to mend them.
enum class TProgram { Katalog, Editor };

// The finding's message, followed by what mends it in `program` where
// there is such a thing: the tool's command, or the editor's button.
std::string WithRemedy(const TFinding& finding, TProgram program);

// What mends the finding in `program`, if anything does.
std::optional<std::string> Remedy(const TFinding& finding, TProgram program);
