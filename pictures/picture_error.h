// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>

// The text is what the quiz shows; the kind and the system's error number
// let other programs say it in their own words.
class TPictureError : public std::runtime_error {
public:
    enum class TKind {
        CannotOpen,         // systemError tells why
        BrokenJpeg,         // corrupt, truncated or too large for libjpeg
        UnsupportedFormat,  // no reader for it
        BrokenPicture,      // a reader for it, but the data is not sound
        UnknownExtension,
        CannotEncode,
    };

    TPictureError(TKind kind, const std::string& text, int systemError = 0)
        : std::runtime_error(text), kind_(kind), systemError_(systemError)
    {
    }

    TKind Kind() const { return kind_; }
    int SystemError() const { return systemError_; }

private:
    TKind kind_;
    int systemError_;
};

// The error of a picture file that cannot be opened, with errno as the
// failed open left it.
[[noreturn]] inline void ThrowCannotOpen(const std::string& path)
{
    const int systemError = errno;
    throw TPictureError(TPictureError::TKind::CannotOpen, "Unable to open file \"" + path + "\"",
                        systemError);
}
