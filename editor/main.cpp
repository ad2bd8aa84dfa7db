// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_arguments.h"
#include "editor/window/editor_window.h"
#include "platform/german_qt_texts.h"
#include "platform/no_screen_ending.h"
#include "wildrix_version.h"

#include <QApplication>

#include <iostream>
#include <memory>

// Settles help, version and wrong arguments without Qt, then builds the application and its window
// and opens or asks for a catalogue. The exit status is 0 for help and version, 2 for a refused
// command line, and otherwise what the event loop returns.
int main(int argc, char** argv)
{
    // Before Qt, which would want a screen for it.
    const TEditorArguments arguments = ParseEditorArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case TEditorArguments::TAction::Help:
        std::cout << EditorHelpText();
        return 0;
    case TEditorArguments::TAction::Version:
        std::cout << EditorVersionText();
        return 0;
    case TEditorArguments::TAction::Refuse:
        std::cerr << "wildrix-editor: " << arguments.error << '\n';
        return 2;
    case TEditorArguments::TAction::Edit:
        break;
    }
    // Declared outside the block, so that `noScreen` covers only the construction while the
    // application lives on.
    std::unique_ptr<QApplication> application;
    {
        const TNoScreenEnding noScreen("wildrix-editor");
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setOrganizationName(QStringLiteral("Wildrix"));
    QApplication::setApplicationName(QStringLiteral("wildrix-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wildrix-Katalog"));
    QApplication::setApplicationVersion(QLatin1String(kWildrixVersion));
    InstallGermanQtTexts(*application);

    // Made after the application and so destroyed before it, as Qt demands of widgets.
    TEditorWindow window;
    window.show();
    if (!arguments.catalogue.empty())
        window.OpenFolder(QString::fromStdString(arguments.catalogue));
    else
        window.AskForCatalogue();
    return QApplication::exec();
}
