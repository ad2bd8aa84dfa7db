// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// Qt reads "&" as a keyboard mnemonic; captions here are shown as written.
inline QString WithoutMnemonic(const std::string& caption)
{
    return QString::fromStdString(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}
