// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// True when a component of `path`, between "/" or "\" separators, is "..":
// joined to a folder, it could reach outside it.
bool HasParentComponent(std::string_view path);
