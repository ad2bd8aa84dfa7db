// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/regular_file.h"
#include "files/zip_archive.h"

// A quiz passed on as one file: a ZIP archive of "huftiere.dat" and
// "pics/<full name>.jpg", at its root or below one top folder (a plain ZIP
// of a catalogue folder).
inline constexpr std::string_view kQuizFileExtension = ".wildrix";

// Bounds for a quiz file from anywhere. A 400 × 400 picture takes some
// 50 kB; a photo of 24 megapixels straight from a camera fits 32 MB.
inline constexpr std::uint64_t kMaxQuizPictureBytes = 32u << 20;
inline constexpr std::uint64_t kMaxQuizFileBytes = 1u << 30;  // the archive, and all its files
inline constexpr std::size_t kMaxQuizFileEntries = 20000;
// Unpacked bytes against the archive's: JPEGs do not shrink and a
// catalogue shrinks some tenfold, while an archive bomb shrinks a
// thousandfold. The allowance lets a small quiz's catalogue shrink more.
inline constexpr std::uint64_t kMaxQuizCompressionRatio = 100;
inline constexpr std::uint64_t kQuizCompressionAllowance = 1u << 20;

// A quiz file opened where it lies, for playing or viewing: every check of
// the archive's directory and bounds made from the central directory alone
// (an entry that is a link, a device, a name twice, encrypted, outside the
// archive's folder, packed in an unknown way or beyond a bound refuses the
// whole file), and the catalogue read whole into memory and checked. The
// pictures stay in the archive until they are opened. Nothing is written.
// Raises EInOutError with a German text naming the file and the reason.
//
// As TRelativeFiles it serves the paths the quiz opens: "huftiere.dat"
// and "./pics/<full name>.jpg"; any other is not found (ENOENT).
class TQuizFile final : public TRelativeFiles {
public:
    explicit TQuizFile(const std::string& path);

    const std::string& Path() const { return archive_.Path(); }
    // The catalogue's bytes, held or read from the archive again.
    std::string CatalogueBytes() const;
    // The same, given away to a reader that keeps them in a form of its own,
    // so that they are not held twice; the catalogue is read from the
    // archive again when it is opened after this.
    std::string TakeCatalogueBytes();

    // The files of the quiz by their paths in its catalogue folder, the
    // catalogue first, then the pictures in the archive's order.
    std::vector<std::string> Files() const;

    bool Holds(std::string_view file) const;
    // The size of a file of the quiz as its archive declares it (which
    // Read holds it to); nothing for a file it does not hold.
    std::optional<std::uint64_t> Size(std::string_view file) const;
    // The entries of its pictures folder ending in ".jpg" that no animal of
    // its catalogue has for its picture, by their names in the archive:
    // told when it is opened, as a name written in a code page other than
    // UTF-8 and CP437 ends up here.
    std::vector<std::string> PicturesOfNoAnimal() const;
    // A file of the quiz, read whole and checked; raises EInOutError.
    std::string Read(const std::string& file) const;

    TFileHandle Open(const char* path) const override;

private:
    const TZipEntry* Find(std::string_view file) const;

    TZipArchive archive_;
    std::string top_;  // the catalogue folder in the archive: empty or "Name/"
    std::vector<const TZipEntry*> pictures_;
    std::unordered_map<std::string_view, const TZipEntry*> byPath_;  // views of the entries' names
    const TZipEntry* catalogueEntry_ = nullptr;
    std::string catalogue_;
    bool catalogueTaken_ = false;
};

// What the quiz would refuse in a quiz file of a catalogue of
// `catalogueBytes` and pictures of these paths ("pics/Elch.jpg") and sizes,
// or empty: the reason, to be told before such a file is written, so that
// whatever is passed on as a quiz file plays.
struct TQuizFilePicture {
    std::string path;
    std::uint64_t bytes = 0;
};
std::string QuizFileBeyondBounds(std::uint64_t catalogueBytes, const std::vector<TQuizFilePicture>& pictures);

// Writes the quiz file of the catalogue folder `folder` to `fd`: its
// "huftiere.dat" compressed, and `pictures` (paths in the folder such as
// "pics/Elch.jpg") stored as they are. `fileName` names the file in
// messages. Raises EInOutError.
void WriteQuizFile(int fd, const std::string& fileName, const std::string& folder,
                   const std::vector<std::string>& pictures);
