// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quiz's picture area. A picture larger than it shows only its middle.
inline constexpr int kQuizPictureWidth = 400;
inline constexpr int kQuizPictureHeight = 400;
