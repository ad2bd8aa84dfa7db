// SPDX-License-Identifier: GPL-3.0-or-later
#include "relative_path.h"

bool HasParentComponent(std::string_view path)
{
    // Nearly every path, and every name a catalogue checks.
    if (path.find("..") == std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}
