// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/catalogue_source.h"
#include "app/command_line.h"
#include "catalogue/io_error.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "window/wildrix_form.h"

#include <cstdlib>
#include <iostream>
#include <thread>

namespace {

void TellPicturesOfNoAnimal(const TQuizFile& quizFile, const std::string& shown)
{
    constexpr std::size_t kTold = 5;
    const std::vector<std::string> unused = quizFile.PicturesOfNoAnimal();
    std::string told;
    for (std::size_t i = 0; i < unused.size() && i < kTold; ++i)
        told += "wildrix: „" + shown + "“: „" + unused[i] + "“ ist das Bild keines Huftiers des Katalogs.\n";
    if (unused.size() > kTold)
        told += "wildrix: „" + shown + "“: und " + std::to_string(unused.size() - kTold) +
                " weitere Bilder keines Huftiers.\n";
    std::cerr << told;
}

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
    // A quiz file is checked and its catalogue read before Qt starts: a
    // refused one says so alone, even where Qt has no screen to start on.
    std::unique_ptr<TQuizFile> quizFile;
    std::string refused;
    if (!arguments.catalogue.empty()) {
        try {
            EnterCatalogue(arguments.catalogue, quizFile);
        } catch (const EInOutError& error) {
            refused = error.what();
        }
    }
    // Told, and played without them: pictures no animal has, most likely
    // names its archiver wrote in a code page of its own. Beside the start,
    // which it would hold up by milliseconds for 10,000 pictures.
    std::jthread teller;
    if (quizFile)
        teller = std::jthread([&quizFile, &arguments] { TellPicturesOfNoAnimal(*quizFile, arguments.catalogue); });
    if (!refused.empty() && !QtCanStart()) {
        Report(refused);
        return EXIT_FAILURE;
    }
    if (arguments.zoom)
        ScaleWholeWindow(ZoomThatFits(*arguments.zoom));
    TApplication Application(argc, argv);
    if (!refused.empty()) {
        Report(refused);
        return EXIT_FAILURE;
    }
    Application.CreateForm(fWildrix);
    const int status = Application.Run();
    SetRelativeFiles(nullptr);
    teller = {};  // before the quiz file goes
    return status;
}
