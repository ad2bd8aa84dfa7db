// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The editor's command line: wildrix-editor [ORDNER | DATEI.wildrix | huftiere.dat],
// read before Qt starts, so that --help and a wrong option need no screen.
struct TEditorArguments {
    enum class TAction { Edit, Help, Version, Refuse } action = TAction::Edit;
    std::string catalogue;  // empty: the editor asks for one
    std::string error;      // German, for Refuse
};

TEditorArguments ParseEditorArguments(const std::vector<std::string>& arguments);

std::string EditorHelpText();
std::string EditorVersionText();
