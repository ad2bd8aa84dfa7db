// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "handout/handout.h"

#include <string>

// The manifest of a SCORM 1.2 package titled `title` whose one SCO is
// index.html; `identifier` names the package (letters, digits, "-").
std::string ScormManifest(const std::string& title, const std::string& identifier);

// Writes the SCORM 1.2 package of `handout` to `fd` as a ZIP archive:
// imsmanifest.xml at its root, index.html the same page as WriteWebPage
// writes, and huftiere.dat and pics/ as in a quiz file, so that the quiz
// plays the package too. A package beyond what the quiz opens is refused
// before anything is written. `fileName` names it in messages. Raises
// EInOutError with a German text.
void WriteScormPackage(int fd, const std::string& fileName, const THandout& handout);
