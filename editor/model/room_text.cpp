// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/room_text.h"

#include "checks/name_rules.h"

QString RoomText(std::string_view text) { return QStringLiteral("Noch %1 Bytes frei").arg(BytesLeft(text)); }
