// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "finding.h"

#include <optional>
#include <string>
#include <string_view>

// The rules for a name and a level field, for checking while the user types
// as well as for stored records. Messages are German sentences about the
// field alone; a caller that lists records puts the record in front.

enum class TNameField { Name, ShortName };

struct TNameProblem {
    TFinding::TKind kind;
    std::string message;
};

// Empty, invalid UTF-8, over kNameCapacity bytes, a control character,
// white space or another trimmed character at either end, and for a full
// name a picture path that leaves pics/. An empty short name is a problem
// as stored (the quiz would offer a blank answer); "-" stands for none, and
// a short name starting with it may end as it likes.
std::optional<TNameProblem> FindNameProblem(std::string_view text, TNameField field);
std::optional<std::string> NameProblem(std::string_view text, TNameField field);

// A byte below 0x20, or DEL.
bool HasControlCharacter(std::string_view text);

// kNameCapacity minus the UTF-8 bytes of `text`; negative when over.
int BytesLeft(std::string_view text);

// No level digit at all (NoLevel), more than kLevelsCapacity bytes, a
// character other than 1 to 4, or a digit named twice (BadLevels).
std::optional<TNameProblem> FindLevelsProblem(std::string_view levels);
std::optional<std::string> LevelsProblem(std::string_view levels);
