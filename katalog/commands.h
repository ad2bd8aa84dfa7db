// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The catalogue tool, with its arguments after the program name. Returns
// the exit status: 0 on success.
int RunKatalog(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
