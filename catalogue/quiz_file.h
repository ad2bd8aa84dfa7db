// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/zip_reader.h"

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

// The same in two steps, for a program that starts while the pictures are
// still being unpacked. First every check of the archive's directory and
// bounds, before anything is written, and the pictures folder made in
// `folder`; what is to be unpacked, the catalogue's target being
// kCatalogueFileName.
std::vector<TZipExtraction> PlanQuizFile(const std::string& path, const std::string& folder);

// Then the planned files in the archive's order; `written` is told each one
// when it is whole and read-only, and returns false to stop.
void UnpackPlannedQuizFile(const std::string& path, const std::string& folder,
                           const std::vector<TZipExtraction>& plan,
                           const std::function<bool(const TZipExtraction&)>& written = {});

// Writes the quiz file of the catalogue folder `folder` to `fd`: its
// "huftiere.dat" compressed, and `pictures` (paths in the folder such as
// "pics/Elch.jpg") stored as they are. `fileName` names the file in
// messages. Raises EInOutError.
void WriteQuizFile(int fd, const std::string& fileName, const std::string& folder,
                   const std::vector<std::string>& pictures);
