// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The "Hilfe" menu's texts: a short guide to making a quiz (rich text) and
// what "Über" says: version, licence and where the demo's photos come from.
QString GuideText();
QString AboutText();
