// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_text.h"

#include <cstring>

// Looks up the C library's message for an errno value and decodes it from the locale's 8-bit
// encoding.
QString SystemErrorText(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}
