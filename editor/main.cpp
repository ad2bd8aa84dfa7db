// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/editor_window.h"
#include "platform/german_qt_texts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Wildrix"));
    QApplication::setApplicationName(QStringLiteral("wildrix-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wildrix-Katalog"));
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
