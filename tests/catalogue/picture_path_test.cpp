#include "catalogue/picture_path.h"

#include <gtest/gtest.h>

namespace {

struct TPathCase {
    std::string name;
    std::string path;
};

class PicturePathOf : public testing::TestWithParam<TPathCase> {};

TEST_P(PicturePathOf, TrimsBothEndsAndUsesTheDirectorySeparator)
{
    EXPECT_EQ(PicturePath(GetParam().name), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PicturePathOf,
    testing::Values(
        TPathCase{"Elch", "./pics/Elch.jpg"},
        TPathCase{"  Wilde Sau  ", "./pics/Wilde Sau.jpg"},
        TPathCase{"\t\x01" "Elch\x7F\r\n", "./pics/Elch.jpg"},
        TPathCase{"\xC2\xA0" "Elch\xEF\xBB\xBF", "./pics/Elch.jpg"},            // U+00A0, U+FEFF
        TPathCase{"\xC2\x85\xE2\x80\x87" "Elch\xE2\x80\xA6\xE2\x80\x8F", "./pics/Elch.jpg"},
        TPathCase{"\xC3\x84sche ", "./pics/\xC3\x84sche.jpg"},                  // Ä is kept
        TPathCase{" \x80 Elch", "./pics/\x80 Elch.jpg"},                        // stray byte stops
        TPathCase{"Elch \xC3", "./pics/Elch \xC3.jpg"},                         // cut sequence stops
        TPathCase{"Elch \xC0\xA0", "./pics/Elch \xC0\xA0.jpg"},                 // overlong space stops
        TPathCase{std::string("\0Elch\0", 6), "./pics/Elch.jpg"},
        TPathCase{"Rind\\Hausrind", "./pics/Rind/Hausrind.jpg"},
        TPathCase{"Hirsch/Rot", "./pics/Hirsch/Rot.jpg"},
        TPathCase{"   ", "./pics/.jpg"}));

struct TFolderCase {
    std::string path;
    bool inside;
};

class PicturesFolder : public testing::TestWithParam<TFolderCase> {};

TEST_P(PicturesFolder, NoPathLeadsOut)
{
    EXPECT_EQ(StaysInPicturesFolder(GetParam().path), GetParam().inside) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesFolder,
    testing::Values(TFolderCase{"./pics/Elch.jpg", true},
                    TFolderCase{"./pics/Hirsche/Rothirsch.jpg", true},
                    TFolderCase{"./pics/..Elch.jpg", true},
                    TFolderCase{"./pics/Elch...jpg", true},
                    TFolderCase{"./pics/../huftiere.jpg", false},
                    TFolderCase{"./pics/a/../../etc/x.jpg", false},
                    TFolderCase{PicturePath("..\\..\\etc\\passwd"), false},
                    TFolderCase{std::string("./pics/Elch\0x.jpg", 17), false}));

}  // namespace
