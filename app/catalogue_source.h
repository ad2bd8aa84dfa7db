// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_file.h"

#include <memory>
#include <string>

// Makes the catalogue named on the command line the one the quiz reads: a
// folder or the folder of a "huftiere.dat" becomes the current folder; a
// quiz file is opened into `quizFile`, whose files the quiz's relative
// paths then name, until the program ends. Raises EInOutError with a
// German text naming the file and the reason.
void EnterCatalogue(const std::string& argument, std::unique_ptr<TQuizFile>& quizFile);

