// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

// How much room a name field has left for `text`, for the cell's tip and
// the status bar while typing: "Noch 26 Bytes frei".
QString RoomText(std::string_view text);
