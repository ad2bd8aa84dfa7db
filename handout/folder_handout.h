// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "handout/handout.h"

#include <string>

// The handout of the catalogue bytes `catalogue` with the pictures in
// `folder`/pics/, where the quiz looks for them (a link is followed as the
// quiz follows it). An animal whose picture is missing, is no regular file
// or would lie outside pics/ goes into `withoutPicture`. Raises EInOutError
// with a German text for a picture larger than a quiz file takes.
THandout HandoutFromFolder(std::string catalogue, const std::string& folder, std::string title);
