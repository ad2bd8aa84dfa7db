// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The web player's sources: the page skeleton with its markers (@CSP@,
// @TITLE@, @STYLE@, @DATA@, @SCRIPT@), the style and the scripts joined.
struct TPlayer {
    std::string page;
    std::string style;
    std::string script;
};

// The player of web/, built into the program, with its line ends made line
// feeds: a browser reads a carriage return in a page as a line feed, and
// the inline texts must be exactly those whose hashes the page allows.
const TPlayer& BuiltInPlayer();
