// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The undo commands that merge with the one before them, each by its own
// id: typing into one cell, or one drag of a row, is one undo step.
enum class TCommandId { Rename = 1, MoveAnimal, ShortName };

inline int IdOf(TCommandId id) { return static_cast<int>(id); }
