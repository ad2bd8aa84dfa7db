// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"

#include <optional>
#include <string>
#include <string_view>

enum class TField { Name, ShortName, Levels };

// Why `typed` cannot go into the field, in German; nothing when it can. A
// full name holds no "/" or "\", which would make folders in pics/.
std::optional<std::string> TypedTextProblem(TField field, std::string_view typed);

// The text that the field stores for what the user typed: an empty short
// name is stored as "-", meaning none.
std::string StoredText(TField field, std::string_view typed);

// The text that the user sees and edits for the field's stored text: none
// for a short name that starts with "-", as the quiz treats it.
std::string ShownText(TField field, std::string_view stored);

// `levels` with `digit` added at the end or every one of it removed; other
// characters stay, unless there is no room for the digit.
std::string ToggledLevels(std::string_view levels, char digit, bool on);

// The field's bytes as stored in the record: its length byte, text and
// padding, exactly.
std::string FieldBytes(const TQuizAnimal& animal, TField field);
void SetFieldBytes(TQuizAnimal& animal, TField field, const std::string& bytes);
// The field's bytes after assigning `text`, padding zeroed.
std::string AssignedFieldBytes(const TQuizAnimal& animal, TField field, std::string_view text);
std::string_view FieldText(const TQuizAnimal& animal, TField field);
