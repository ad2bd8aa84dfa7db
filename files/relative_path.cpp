// SPDX-License-Identifier: GPL-3.0-or-later
#include "relative_path.h"

bool HasParentComponent(std::string_view path)
{
    // Nearly every path, and every name a catalogue checks.
    if (path.find("..") == std::string_view::npos)
        return false;
    // By hand rather than find_first_of, which looks each character up in
    // the set of separators: this runs over every name of an archive.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\')
            continue;
        if (i - start == 2 && path[start] == '.' && path[start + 1] == '.')
            return true;
        start = i + 1;
    }
    return false;
}
