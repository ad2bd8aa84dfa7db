// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/screen_zoom.h"

#include <optional>
#include <string>
#include <vector>

// The quiz's command line: wildrix [--zoom [FAKTOR | passend]] [ORDNER | DATEI.wildrix | huftiere.dat]
struct TQuizArguments {
    enum class TAction { Play, Help, Version, Refuse } action = TAction::Play;
    std::string catalogue;        // empty: the current folder
    std::optional<double> zoom;   // the whole window drawn this much larger, or kZoomToFit
    std::string error;            // German, for Refuse
};

TQuizArguments ParseQuizArguments(const std::vector<std::string>& arguments);

// Has Qt draw the whole window `zoom` times as large, evenly: the same
// layout, fonts and picture. Before the application object is made.
void ScaleWholeWindow(double zoom);

// The texts of --help and --version.
std::string QuizHelpText();
std::string QuizVersionText();
