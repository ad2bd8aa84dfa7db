// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/catalogue_source.h"
#include "app/command_line.h"
#include "app/end_on_signal.h"
#include "catalogue/io_error.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "window/wildrix_form.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// Started from a file manager, nobody reads the error output: the message
// is shown in a box too, wherever a screen is there to show it on.
bool HasScreen()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) &&
           !(platform && std::string(platform).starts_with("offscreen"));
}

bool QtCanStart()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

void Report(const std::string& text)
{
    std::cerr << "wildrix: " << text << '\n';
    if (HasScreen())
        ShowMessageBox("Wildrix", text);
}

std::unique_ptr<TUnpackedQuiz> gUnpacked;

// The zoom asked for, lowered to what the screen's free area takes.
double ZoomThatFits(double requested)
{
    const std::optional<TScreenArea> free = FreeScreenArea();
    if (!free)
        return requested == kZoomToFit ? 1 : requested;
    const TBounds window = QuizWindowBounds();
    const TZoomChoice choice = ChooseZoom(requested, {window.width, window.height}, *free);
    if (!choice.note.empty())
        std::cerr << "wildrix: " << choice.note << '\n';
    return choice.factor;
}

// A quiz file refused while the window is being made, or whose pictures
// turn out broken after it has come: the quiz ends after its message.
[[noreturn]] void EndOnLateRefusal(const std::string& text)
{
    Report(text);
    std::error_code ignored;
    std::filesystem::remove_all(gUnpacked->Folder(), ignored);
    std::_Exit(EXIT_FAILURE);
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
    EndOnSignalRemoving();
    // A quiz file unpacks on its own thread while Qt starts up.
    std::string refused;
    if (!arguments.catalogue.empty()) {
        try {
            EnterCatalogue(arguments.catalogue, gUnpacked);
        } catch (const EInOutError& error) {
            refused = error.what();
        }
        if (gUnpacked)
            RemoveOnSignal(gUnpacked->Folder());
    }
    // Where Qt has no screen to start on, a refused quiz file says so alone,
    // before Qt would give up.
    if (!QtCanStart()) {
        if (gUnpacked && refused.empty()) {
            try {
                gUnpacked->WaitForCatalogue();
            } catch (const EInOutError& error) {
                refused = error.what();
            }
        }
        if (!refused.empty()) {
            Report(refused);
            return EXIT_FAILURE;
        }
    }
    if (arguments.zoom)
        ScaleWholeWindow(ZoomThatFits(*arguments.zoom));
    TApplication Application(argc, argv);
    if (!refused.empty()) {
        Report(refused);
        return EXIT_FAILURE;
    }
    // The window is made meanwhile; it waits where it reads the catalogue.
    if (gUnpacked)
        gUnpacked->HoldFilesUntilUnpacked(EndOnLateRefusal);
    Application.CreateForm(fWildrix);
    const int status = Application.Run();
    gUnpacked.reset();
    return status;
}
