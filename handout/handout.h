// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture that the page shows for the animals of one name.
struct THandoutPicture {
    std::string name;     // as the page reads it from the record (PageName)
    std::string entry;    // its file as in a quiz file: "pics/Elch.jpg"
    std::uint64_t bytes;  // its size
};

// Where a picture comes from, as the page's "Über" lists it.
struct THandoutCredit {
    std::string name;     // the animal's name, as in THandoutPicture
    std::string author;   // "urheber"
    std::string source;   // "quelle"
    std::string licence;  // "lizenz"
};

// What a quiz is handed on with: a title, the catalogue file's bytes and
// the pictures its animals use.
struct THandout {
    std::string title;
    std::string catalogue;
    // In catalogue order, each name once; two names may share one entry.
    std::vector<THandoutPicture> pictures;
    // Empty where nothing is known of the pictures' sources.
    std::vector<THandoutCredit> credits;
    // The full names (as stored) of the animals without a picture.
    std::vector<std::string> withoutPicture;
    // Exactly the picture's `bytes` bytes; raises EInOutError with a German
    // text, also when the picture has changed since. May hand out bytes
    // read when the handout was made, for as long as the picture's file
    // is the one they were read from.
    std::function<std::string(const THandoutPicture&)> readPicture;
};
