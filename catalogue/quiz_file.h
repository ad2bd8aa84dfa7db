// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A quiz passed on as one file: a ZIP archive of "huftiere.dat" and
// "pics/<full name>.jpg", at its root or below one top folder (a plain ZIP
// of a catalogue folder).
inline constexpr std::string_view kQuizFileExtension = ".wildrix";

// Bounds for a quiz file from anywhere. A 400 × 400 picture takes some
// 50 kB; a photo of 24 megapixels straight from a camera fits 32 MB.
inline constexpr std::uint64_t kMaxQuizPictureBytes = 32u << 20;
inline constexpr std::uint64_t kMaxQuizFileBytes = 1u << 30;  // the archive, and all it unpacks to
inline constexpr std::size_t kMaxQuizFileEntries = 20000;
// Unpacked bytes against the archive's: JPEGs do not shrink and a
// catalogue shrinks some tenfold, while an archive bomb shrinks a
// thousandfold. The allowance lets a small quiz's catalogue shrink more.
inline constexpr std::uint64_t kMaxQuizCompressionRatio = 100;
inline constexpr std::uint64_t kQuizCompressionAllowance = 1u << 20;

// Unpacks the catalogue and pictures of the quiz file at `path` into the
// empty folder `folder`, as files only this user may read. Whatever else
// the archive holds is not written; an entry that is a link, a device, a
// name twice, encrypted, outside the archive's folder, or beyond a bound
// refuses the whole file before anything is written. Raises EInOutError
// with a German text naming the file and the reason.
void UnpackQuizFile(const std::string& path, const std::string& folder);

// Writes the quiz file of the catalogue folder `folder` to `fd`: its
// "huftiere.dat" compressed, and `pictures` (paths in the folder such as
// "pics/Elch.jpg") stored as they are. `fileName` names the file in
// messages. Raises EInOutError.
void WriteQuizFile(int fd, const std::string& fileName, const std::string& folder,
                   const std::vector<std::string>& pictures);
