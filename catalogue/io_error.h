#pragma once

#include <stdexcept>
#include <string>

// A failed file operation; its text is what the user sees in the error box.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& text) : std::runtime_error(text) {}
};
