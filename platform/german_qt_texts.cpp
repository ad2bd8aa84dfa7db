// SPDX-License-Identifier: GPL-3.0-or-later
#include "german_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Loads Qt's German translation and installs it only if that succeeds; otherwise Qt's texts stay
// as they were.
void InstallGermanQtTexts(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}
