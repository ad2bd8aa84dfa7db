#pragma once

#include <stdexcept>
#include <string>

class TPictureError : public std::runtime_error {
public:
    explicit TPictureError(const std::string& text) : std::runtime_error(text) {}
};

// The error of a picture file that cannot be opened.
[[noreturn]] inline void ThrowCannotOpen(const std::string& path)
{
    throw TPictureError("Unable to open file \"" + path + "\"");
}
