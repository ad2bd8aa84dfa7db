// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (edit menus, standard buttons, file dialogs) in German
// whatever the system's language, where Qt's translations are installed.
// The translator lives as long as `application`.
void InstallGermanQtTexts(QCoreApplication& application);
