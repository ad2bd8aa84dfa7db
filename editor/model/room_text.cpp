// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/room_text.h"

#include "checks/name_rules.h"

// Turns the byte count from BytesLeft into German text: zero left still counts as fitting, and a
// negative count is negated so that the excess reads as positive.
QString RoomText(std::string_view text)
{
    const int left = BytesLeft(text);
    const QString room = left >= 0 ? QStringLiteral("Noch %1 Zeichen frei").arg(left)
                                   : QStringLiteral("%1 Zeichen zu lang").arg(-left);
    return room + QStringLiteral(" (Umlaute zählen doppelt)");
}

QString OverLengthMark(std::string_view text)
{
    const int left = BytesLeft(text);
    return left < 0 ? QStringLiteral("%1 zu lang").arg(-left) : QString();
}
