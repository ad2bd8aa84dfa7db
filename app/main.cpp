// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/catalogue_source.h"
#include "app/command_line.h"
#include "catalogue/io_error.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "window/wildrix_form.h"

#include <QByteArray>

#include <cstdlib>
#include <iostream>

namespace {

// Started from a file manager, nobody reads the error output: the message
// is shown in a box too, wherever a screen is there to show it on.
void Report(int argc, char** argv, const std::string& text)
{
    std::cerr << "wildrix: " << text << '\n';
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool screen = (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) &&
                        !(platform && std::string(platform).starts_with("offscreen"));
    if (screen) {
        TApplication Application(argc, argv);
        ShowMessageBox("Wildrix", text);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const TQuizArguments arguments = ParseQuizArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case TQuizArguments::TAction::Help:
        std::cout << QuizHelpText();
        return EXIT_SUCCESS;
    case TQuizArguments::TAction::Version:
        std::cout << QuizVersionText();
        return EXIT_SUCCESS;
    case TQuizArguments::TAction::Refuse:
        std::cerr << "wildrix: " << arguments.error << '\n';
        return 2;
    case TQuizArguments::TAction::Play:
        break;
    }
    // Scaled evenly by Qt, before it measures the screen: the same layout,
    // fonts and picture, only larger.
    if (arguments.zoom)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*arguments.zoom));
    std::unique_ptr<TPrivateFolder> unpacked;
    if (!arguments.catalogue.empty()) {
        try {
            EnterCatalogue(arguments.catalogue, unpacked);
        } catch (const EInOutError& error) {
            unpacked.reset();
            Report(argc, argv, error.what());
            return EXIT_FAILURE;
        }
    }
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    return Application.Run();
}
