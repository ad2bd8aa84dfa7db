// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/picture_path.h"
#include "tests/fixtures/case_name.h"

#include <gtest/gtest.h>

namespace {

// Checks two functions on path text: PicturePath turns an animal's name into the path of its
// picture, and StaysInPicturesFolder judges whether a path leads out of ./pics. A name is trimmed
// at both ends, its backslashes become slashes, and the folder and .jpg are put around it. Parent
// steps in a name survive this, so the second check has to catch them, as the backslash case shows
// by joining the two.
struct TPathCase {
    const char* label;
    std::string name;
    std::string path;
};

class PicturePathOf : public testing::TestWithParam<TPathCase> {};

TEST_P(PicturePathOf, TrimsBothEndsAndUsesTheDirectorySeparator)
{
    EXPECT_EQ(PicturePath(GetParam().name), GetParam().path);
}

// The trim takes whole UTF-8 characters off each end and stops at the first byte that does not
// decode: " \x80 Elch" loses its first space and keeps the one behind \x80. Some literals are
// split before Elch because E is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturePathOf,
    testing::Values(
        TPathCase{"plain_name", "Elch", "./pics/Elch.jpg"},
        TPathCase{"spaces_around", "  Wilde Sau  ", "./pics/Wilde Sau.jpg"},
        TPathCase{"control_characters_around", "\t\x01" "Elch\x7F\r\n", "./pics/Elch.jpg"},
        TPathCase{"no_break_space_and_byte_order_mark", "\xC2\xA0" "Elch\xEF\xBB\xBF", "./pics/Elch.jpg"},  // U+00A0, U+FEFF
        TPathCase{"next_line_figure_space_ellipsis_and_mark", "\xC2\x85\xE2\x80\x87" "Elch\xE2\x80\xA6\xE2\x80\x8F", "./pics/Elch.jpg"},
        TPathCase{"umlaut_kept", "\xC3\x84sche ", "./pics/\xC3\x84sche.jpg"},
        TPathCase{"stray_byte_stops_the_trim", " \x80 Elch", "./pics/\x80 Elch.jpg"},
        TPathCase{"cut_sequence_stops_the_trim", "Elch \xC3", "./pics/Elch \xC3.jpg"},
        TPathCase{"overlong_space_stops_the_trim", "Elch \xC0\xA0", "./pics/Elch \xC0\xA0.jpg"},
        TPathCase{"zero_bytes_around", std::string("\0Elch\0", 6), "./pics/Elch.jpg"},
        TPathCase{"backslash_becomes_separator", "Rind\\Hausrind", "./pics/Rind/Hausrind.jpg"},
        TPathCase{"slash_stays_separator", "Hirsch/Rot", "./pics/Hirsch/Rot.jpg"},
        TPathCase{"only_spaces", "   ", "./pics/.jpg"}),
    LabelOfCase<TPathCase>);

struct TFolderCase {
    const char* label;
    std::string path;
    bool inside;
};

class PicturesFolder : public testing::TestWithParam<TFolderCase> {};

TEST_P(PicturesFolder, NoPathLeadsOut)
{
    EXPECT_EQ(StaysInPicturesFolder(GetParam().path), GetParam().inside) << GetParam().path;
}

// Two dots count only as a whole path part, so "..Elch.jpg" stays inside. In
// "./pics/a/../../etc/x.jpg" the first pair leads back to pics, the second out of it. A zero byte
// is refused too: system calls would end the path there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    testing::Values(TFolderCase{"picture", "./pics/Elch.jpg", true},
                    TFolderCase{"picture_in_subfolder", "./pics/Hirsche/Rothirsch.jpg", true},
                    TFolderCase{"dots_before_the_name", "./pics/..Elch.jpg", true},
                    TFolderCase{"dots_before_the_extension", "./pics/Elch...jpg", true},
                    TFolderCase{"parent_folder", "./pics/../huftiere.jpg", false},
                    TFolderCase{"out_through_a_subfolder", "./pics/a/../../etc/x.jpg", false},
                    TFolderCase{"backslash_parents", PicturePath("..\\..\\etc\\passwd"), false},
                    TFolderCase{"zero_byte_in_the_name", std::string("./pics/Elch\0x.jpg", 17), false}),
    LabelOfCase<TFolderCase>);

}  // namespace
