// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace {

// Whatever a catalogue holds, reading and writing it gives the same bytes:
// padding, over-long length bytes, a trailing partial record.
TEST(CatalogueFile, KeepsEveryByteAndTheTrailingPartialRecord)
{
    TTempFolder folder;
    std::mt19937 random(7);
    for (std::size_t size : {std::size_t{0}, std::size_t{66}, std::size_t{67}, std::size_t{2 * 67 + 10}, std::size_t{100000}}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        folder.Write("huftiere.dat", bytes);
        const TCatalogueFile file = ReadCatalogueFile(folder.Path() / "huftiere.dat");
        EXPECT_EQ(file.records.size(), size / 67) << size;
        EXPECT_EQ(file.trailing.size(), size % 67) << size;
        EXPECT_EQ(file.Bytes(), bytes) << size;
    }
}

TEST(CatalogueFile, MissingFileAndFolderKeepTheirSystemError)
{
    TTempFolder folder;
    try {
        ReadCatalogueFile(folder.Path() / "huftiere.dat");
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
        EXPECT_EQ(e.SystemError(), ENOENT);
    }
    try {
        ReadCatalogueFile(folder.Path());
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.SystemError(), EISDIR);
    }
}

// A file far beyond any catalogue is refused by its size, before it is read.
TEST(CatalogueFile, FileLargerThanTheBoundIsRefusedAsTooLarge)
{
    TTempFolder folder;
    folder.Write("huftiere.dat", "");
    std::filesystem::resize_file(folder.Path() / "huftiere.dat", kMaxCatalogueFileBytes + 1);  // sparse
    try {
        ReadCatalogueFile(folder.Path() / "huftiere.dat");
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File too large");
        EXPECT_EQ(e.SystemError(), EFBIG);
    }
}

}  // namespace
