// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "handout/handout.h"

#include <memory>
#include <string>

class TQuizFile;

// The handout of a catalogue: its bytes as they are, and for each name
// (once) the picture where the quiz looks for it, "./pics/<name>.jpg". An
// animal whose picture is missing, is no regular file or would lie outside
// pics/ goes into `withoutPicture`; the credits are those the pictures
// carry. Each picture is read once, for its credit, and up to 256 MB of
// them are kept in the handout for writing. Raises EInOutError with a
// German text for a picture larger than a quiz file takes.

// The catalogue bytes `catalogue` with the pictures in `folder`/pics/ (a
// link is followed as the quiz follows it).
THandout HandoutFromFolder(std::string catalogue, const std::string& folder, std::string title);

// A quiz file's catalogue and pictures, read from it where it lies.
THandout HandoutFromQuizFile(std::shared_ptr<const TQuizFile> quiz, std::string title);
