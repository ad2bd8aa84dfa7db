// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

// A failed file operation; its text is what the user sees in the error box.
// The system's error number is kept for programs that explain it in their
// own words.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& text, int systemError = 0)
        : std::runtime_error(text), systemError_(systemError)
    {
    }

    int SystemError() const { return systemError_; }

private:
    int systemError_;
};

// The error of a catalogue that cannot be opened, from the open's errno.
EInOutError CatalogueOpenError(int systemError);
