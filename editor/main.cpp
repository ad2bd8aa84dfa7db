// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/editor_window.h"
#include "platform/german_qt_texts.h"
#include "wildrix_version.h"

#include <QApplication>

#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    // Before Qt, which would want a display for it.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "wildrix-editor " << kWildrixVersion << '\n';
        return 0;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Wildrix"));
    QApplication::setApplicationName(QStringLiteral("wildrix-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wildrix-Katalog"));
    QApplication::setApplicationVersion(QLatin1String(kWildrixVersion));
    InstallGermanQtTexts(application);

    TEditorWindow window;
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.OpenFolder(arguments.at(1));
    else
        window.AskForCatalogue();
    return QApplication::exec();
}
