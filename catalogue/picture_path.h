// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#ifdef _WIN32
inline constexpr char kDirectorySeparator = '\\';
#else
inline constexpr char kDirectorySeparator = '/';
#endif

inline constexpr std::string_view kPicturesFolder = "./pics/";

// `text` without white space and control characters at both ends. Stops at
// the first other character and at an invalid UTF-8 sequence.
std::string_view TrimPictureName(std::string_view text);

// "./pics/" + the trimmed full name + ".jpg", with every "/" and "\"
// replaced by the directory separator.
std::string PicturePath(std::string_view fullName);

// False for a path that could reach a file outside the pictures folder
// (a ".." component) or that holds a NUL byte, which would cut the name short.
bool StaysInPicturesFolder(std::string_view path);

// True for a name that PicturePath makes of a full name as it stands, in
// the pictures folder itself: "pics/" + `fileName` is a picture of the
// catalogue. `fileName` is the name and ".jpg", without "pics/".
bool IsPictureFileName(std::string_view fileName);
