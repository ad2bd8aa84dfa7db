// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "unpacked_quiz.h"

#include <memory>
#include <string>

// Makes the catalogue named on the command line the current folder, where
// the quiz reads it: a folder, the folder of a "huftiere.dat", or the
// private folder into which `unpacked` unpacks a quiz file until the
// program ends. Raises EInOutError with a German text naming the file and
// the reason.
void EnterCatalogue(const std::string& argument, std::unique_ptr<TUnpackedQuiz>& unpacked);

