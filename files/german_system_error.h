// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The system's reason in German: "Datei nicht gefunden", "Zugriff
// verweigert", ...
std::string GermanSystemError(int errnoValue);
