// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/editor_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Wildrix"));
    QApplication::setApplicationName(QStringLiteral("wildrix-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wildrix-Katalog"));
    // German whatever the system's language, Qt's own texts too.
    QTranslator translator;
    if (translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    TEditorWindow window;
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.OpenFolder(arguments.at(1));
    else
        window.AskForCatalogue();
    return QApplication::exec();
}
