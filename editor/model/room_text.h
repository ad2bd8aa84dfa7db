// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

// How much room a name field has left for `text`, as a teacher reads it:
// "Noch 25 Zeichen frei (Umlaute zählen doppelt)", or "6 Zeichen zu lang
// (Umlaute zählen doppelt)". The field counts UTF-8 bytes.
QString RoomText(std::string_view text);
// The same, short, for a cell too narrow for the sentence: "6 zu lang";
// empty while the text fits.
QString OverLengthMark(std::string_view text);
