/*
 * Carries a picture failure to its catcher, with the message in what().
 */
#pragma once

#include <stdexcept>
#include <string>

class TPictureError : public std::runtime_error {
public:
    explicit TPictureError(const std::string& text) : std::runtime_error(text) {}
};
