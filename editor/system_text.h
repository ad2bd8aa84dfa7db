// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The system's reason for a failed file operation, in German.
QString SystemErrorText(int errnoValue);
