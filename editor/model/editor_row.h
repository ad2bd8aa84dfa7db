// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "editor/model/stored_picture.h"

// One animal of the editor: its record exactly as read or as last changed,
// and its picture.
struct TEditorRow {
    TQuizAnimal record;
    TPictureRef picture;
};
