// SPDX-License-Identifier: GPL-3.0-or-later
#include "katalog/commands.h"

#include <iostream>

// Hands the arguments without the program name to RunKatalog and returns its status.
int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunKatalog(arguments, std::cout, std::cerr);
}
