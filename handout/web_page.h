// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "handout/handout.h"
#include "handout/player.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Far more than a phone's browser holds; the pictures of a full quiz file
// fit.
inline constexpr std::uint64_t kMaxWebPageBytes = 512u << 20;

using TPageSink = std::function<void(std::string_view)>;
// Given each picture's bytes once the page has taken them, by its index in
// the handout's pictures.
using TPictureKeeper = std::function<void(std::size_t index, std::string&& jpeg)>;

// The one self-contained page of a handout: the player's skeleton with the
// title, the style and the script inline, a Content-Security-Policy that
// allows exactly those two inline texts and data: pictures, and the
// catalogue and the pictures as base64 in inert data elements.
class TWebPage {
public:
    // Raises std::logic_error for a player that lacks a marker or whose
    // style or script would end its element early.
    explicit TWebPage(const THandout& handout, const TPlayer& player = BuiltInPlayer());

    // What Write writes, known before a picture is read.
    std::uint64_t Size() const;
    const std::string& ContentSecurityPolicy() const { return csp_; }

    // Hands the page to `sink` in pieces, reading each picture as it goes
    // in, and then to `keep` when given. Raises what reading a picture or
    // `sink` raises.
    void Write(const TPageSink& sink, const TPictureKeeper& keep = {}) const;

private:
    const THandout& handout_;
    std::string csp_;
    std::string head_;  // up to the data elements
    std::string tail_;  // after them
    std::string credits_;
    std::vector<std::string> pictureTags_;
};

// Writes the page to `fd`; `fileName` names it in messages. A page beyond
// kMaxWebPageBytes is refused before anything is written. Raises
// EInOutError with a German text.
void WriteWebPage(int fd, const std::string& fileName, const THandout& handout);

// The German text that refuses a page or package of `bytes` bytes, more
// than `limit`.
std::string TooLargeText(const std::string& what, std::uint64_t bytes, std::uint64_t limit);
