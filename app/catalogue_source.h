// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/private_folder.h"

#include <memory>
#include <string>

// Makes the catalogue named on the command line the current folder, where
// the quiz reads it: a folder, the folder of a "huftiere.dat", or a quiz
// file unpacked into a private folder that `unpacked` keeps until the
// program ends. Raises EInOutError with a German text naming the file and
// the reason.
void EnterCatalogue(const std::string& argument, std::unique_ptr<TPrivateFolder>& unpacked);

// The prefix of the private folders; left-overs of a crash are removed at
// the next start.
inline constexpr const char* kUnpackedQuizPrefix = "wildrix-quiz";
