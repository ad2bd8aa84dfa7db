// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "katalog/commands.h"

#include <sstream>
#include <string>
#include <vector>

// The tool's command run in this process, with what it printed.
struct TKatalogRun {
    int status;
    std::string out;
    std::string err;
};

inline TKatalogRun Katalog(const std::vector<std::string>& arguments)
{
    std::ostringstream out, err;
    const int status = RunKatalog(arguments, out, err);
    return {status, out.str(), err.str()};
}
