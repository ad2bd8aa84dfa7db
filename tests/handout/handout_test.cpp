// SPDX-License-Identifier: GPL-3.0-or-later
// The web page and the learning-platform package of a catalogue folder, read
// back as a browser and a platform read them.
#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "files/zip_archive.h"
#include "handout/base64.h"
#include "handout/catalogue_handout.h"
#include "handout/page_text.h"
#include "handout/scorm_package.h"
#include "handout/web_page.h"
#include "pictures/photo_metadata.h"
#include "tests/fixtures/case_name.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/zip_maker.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>

namespace {

// Bytes of every length modulo 3, so that base64 pads each way; the page
// takes a picture's bytes as they are.
std::string PictureBytes(std::size_t size, char seed)
{
    // The last term changes every 256 bytes, so the pattern does not simply repeat: with seed 1,
    // byte 0 is 31 and byte 256 is 32.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed * 31 + i * 7 + (i >> 8));
    return bytes;
}

// A catalogue folder whose animals have these pictures (none where empty).
struct TFolder {
    // Holds the files on disk. A handout with pictures needs this object alive, because writing
    // its page can read them again.
    TTempFolder folder;
    std::string catalogue;

    TFolder(const std::vector<TAnimalEntry>& animals, const std::map<std::string, std::string>& pictures,
            const std::string& trailing = {})
        : catalogue(CatalogueBytes(animals) + trailing)
    {
        folder.Write(kCatalogueFileName, catalogue);
        std::filesystem::create_directory(folder / "pics");
        for (const auto& [file, bytes] : pictures)
            folder.Write("pics/" + file, bytes);
    }

    THandout Handout(const std::string& title = "Quiz") const
    {
        return HandoutFromFolder(catalogue, folder.Path().string(), title);
    }
};

// Runs one of the writers on a fresh file and returns what it wrote. The descriptor stays the
// caller's to close, which happens before the file is read back.
std::string WriteToFile(const std::filesystem::path& path, const THandout& handout,
                        void (*write)(int, const std::string&, const THandout&))
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_GE(fd, 0);
    write(fd, path.string(), handout);
    close(fd);
    return ReadAll(path);
}

// Builds a new TWebPage for each call and joins the pieces it hands out, so two calls on one
// handout are two independent writes.
std::string PageOf(const THandout& handout, const TPlayer& player = BuiltInPlayer())
{
    std::string page;
    TWebPage(handout, player).Write([&](std::string_view piece) { page += piece; });
    return page;
}

// What the browser reads from an attribute value or a text: references
// resolved.
std::string Unescaped(std::string_view text)
{
    // Any other name makes at() below throw, so a reference that is not expected in a page fails
    // the test instead of passing through.
    static const std::map<std::string, std::string> named{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text.find(';', i);
        // An ampersand with no semicolon anywhere after it is plain text.
        if (text[i] != '&' || end == std::string_view::npos) {
            out += text[i];
            continue;
        }
        // Decimal references only: "&#13;" gives the name "#13", and from it the carriage return.
        const std::string name(text.substr(i + 1, end - i - 1));
        if (name.starts_with('#'))
            out += QString(QChar(std::stoi(name.substr(1)))).toStdString();
        else
            out += named.at(name);
        // Continues behind the semicolon, so the result is not decoded a second time: "&amp;lt;"
        // becomes "&lt;" and stays that.
        i = end;
    }
    return out;
}

// The text of each element that starts with `startTag`, up to its end tag.
std::vector<std::string> ElementsAfter(const std::string& page, const std::string& startTag, const std::string& endTag)
{
    std::vector<std::string> texts;
    // The start tag is matched as plain text and may be just a part of a tag, which is enough for
    // counting elements. If the end tag is missing, the text runs to the end of the page.
    for (std::size_t at = page.find(startTag); at != std::string::npos; at = page.find(startTag, at + 1)) {
        const std::size_t start = at + startTag.size();
        texts.push_back(page.substr(start, page.find(endTag, start) - start));
    }
    return texts;
}

// The pictures of a page by their data-name as the browser reads it.
std::map<std::string, std::string> PicturesOfPage(const std::string& page)
{
    std::map<std::string, std::string> pictures;
    const std::string tag = "class=\"wildrix-bild\" data-name=\"";
    for (std::size_t at = page.find(tag); at != std::string::npos; at = page.find(tag, at + 1)) {
        const std::size_t name = at + tag.size();
        // The first quote followed by a bracket ends the name. This relies on quotes inside names
        // being written as references, and a name that broke out would come back shortened.
        const std::size_t close = page.find("\">", name);
        const std::size_t end = page.find("</script>", close);
        // Skips the two characters that close the tag; what follows up to the end tag is the
        // base64 text.
        const std::string base64 = page.substr(close + 2, end - close - 2);
        // A character outside base64 makes the decoder return nothing, so damaged data shows up as
        // an empty picture. A repeated name overwrites the earlier entry, so duplicates have to be
        // counted separately.
        pictures[Unescaped(page.substr(name, close - name))] =
            QByteArray::fromBase64(QByteArray::fromStdString(base64), QByteArray::AbortOnBase64DecodingErrors)
                .toStdString();
    }
    return pictures;
}

// A hash source of a content security policy: the base64 of the SHA-256 over the element's exact
// text, in single quotes. One space more or less in the element gives another hash, and the
// browser then blocks it.
std::string HashSource(const std::string& text)
{
    return "'sha256-" +
           QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toBase64().toStdString() +
           "'";
}

// Every length around the 24-byte steps of the fast path and its end, and
// every byte value in every place of a group of three.
TEST(Base64, IsQtsBase64AtEveryLength)
{
    std::string bytes;
    for (int i = 0; i < 1100; ++i)
        bytes += static_cast<char>(i * 7 + i / 256);
    // Steps by one up to 100, then takes 433, 766 and 1099.
    for (std::size_t size = 0; size <= bytes.size(); size += size < 100 ? 1 : 333) {
        const std::string_view part = std::string_view(bytes).substr(0, size);
        // The question mark is no base64 character, so a place the encoder leaves unwritten shows
        // in the comparison.
        std::string encoded(Base64Size(size), '?');
        // The encoder returns the position behind its last character, which must agree with the
        // size that Base64Size announced.
        EXPECT_EQ(EncodeBase64(part, encoded.data()), encoded.data() + encoded.size()) << size;
        EXPECT_EQ(encoded, QByteArray::fromStdString(std::string(part)).toBase64().toStdString()) << size;
    }
}

TEST(WebPage, PolicyAllowsExactlyTheInlineScriptAndStyle)
{
    const TFolder quiz({{"Elch", "-", "1"}}, {{"Elch.jpg", PictureBytes(100, 1)}});
    const THandout handout = quiz.Handout();
    // The built-in player, and one with its markers inside a line and line
    // ends of its own, as a browser reads them.
    const TPlayer tight{"<html><head><meta http-equiv=\"Content-Security-Policy\" content=\"@CSP@\"><title>@TITLE@</title>"
                        "<style>\n  @STYLE@</style></head><body>@DATA@<script>@SCRIPT@\n</script></body></html>",
                        "p { color: red; }", "console.log(\"@TITLE@\");"};
    for (const TPlayer* player : {&BuiltInPlayer(), &tight}) {
        const std::string page = PageOf(handout, *player);
        // The bare tag matches the player's own script alone, because the elements that carry data
        // have attributes in their start tags.
        const std::vector<std::string> scripts = ElementsAfter(page, "<script>", "</script>");
        const std::vector<std::string> styles = ElementsAfter(page, "<style>", "</style>");
        ASSERT_EQ(scripts.size(), 1u);
        ASSERT_EQ(styles.size(), 1u);
        EXPECT_EQ(scripts[0].find('\r'), std::string::npos);
        EXPECT_NE(scripts[0].find(player->script), std::string::npos);
        // The hashes are taken from the finished page, so they cover whatever white space stands
        // around the markers. The policy is compared as one string, which fixes the order of its
        // directives too.
        const std::string policy = "default-src 'none'; script-src " + HashSource(scripts[0]) + "; style-src " +
                                   HashSource(styles[0]) + "; img-src data:; base-uri 'none'; form-action 'none'";
        EXPECT_NE(page.find(policy), std::string::npos) << page.substr(0, 600);
        // A script's own "@TITLE@" is no marker of the page.
        if (player == &tight) {
            EXPECT_NE(page.find("console.log(\"@TITLE@\")"), std::string::npos);
        }
        EXPECT_EQ(page.find('@' + std::string("DATA@")), std::string::npos);
    }
}

TEST(WebPage, BuiltInPlayerKeepsOnlyLineFeeds)
{
    // An HTML parser turns carriage returns into line feeds before it hashes an inline element. A
    // carriage return in these texts would make the policy's hash differ from the browser's.
    for (const std::string* text : {&BuiltInPlayer().page, &BuiltInPlayer().style, &BuiltInPlayer().script})
        EXPECT_EQ(text->find('\r'), std::string::npos);
    EXPECT_FALSE(BuiltInPlayer().script.empty());
}

TEST(WebPage, CatalogueAndPicturesAreTheirOwnBytes)
{
    // Pictures of every length modulo 3, a name twice (one element), two
    // names of one file, an animal without picture, and bytes after the
    // last record, which go into the page as the file holds them.
    const TFolder quiz({{"Elch", "-", "1"}, {"Reh", "-", "12"}, {"Elch", "Elch2", "3"}, {"Gams", "-", "4"},
                        {"Gams ", "-", "4"}, {"Wisent", "-", "1"}},
                       {{"Elch.jpg", PictureBytes(3000, 1)}, {"Reh.jpg", PictureBytes(3001, 2)},
                        {"Gams.jpg", PictureBytes(3002, 3)}},
                       "tail");
    const THandout handout = quiz.Handout();
    TTempFolder out;
    const std::string page = WriteToFile(out / "quiz.html", handout, WriteWebPage);
    // Size must foretell the exact number of bytes, since it is what a page is measured by before
    // it is written.
    EXPECT_EQ(page.size(), TWebPage(handout).Size());
    const std::vector<std::string> catalogue =
        ElementsAfter(page, "<script type=\"application/octet-stream\" id=\"wildrix-katalog\">", "</script>");
    ASSERT_EQ(catalogue.size(), 1u);
    // The whole file comes back, the "tail" behind the last record included.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(catalogue[0])).toStdString(), quiz.catalogue);
    // Six animals give four names: the second Elch shares its element with the first, and Wisent
    // has no picture. "Gams" and "Gams " lead to the same file but are different names to the
    // page, so its bytes are embedded twice.
    const std::map<std::string, std::string> expected{{"Elch", PictureBytes(3000, 1)},
                                                      {"Reh", PictureBytes(3001, 2)},
                                                      {"Gams", PictureBytes(3002, 3)},
                                                      {"Gams ", PictureBytes(3002, 3)}};
    EXPECT_EQ(PicturesOfPage(page), expected);
    // Counts the elements themselves, because the map above would hide a name that was written
    // twice.
    EXPECT_EQ(ElementsAfter(page, "class=\"wildrix-bild\"", "</script>").size(), expected.size());
    EXPECT_EQ(handout.withoutPicture, std::vector<std::string>{"Wisent"});
    // No credits known: no element for them.
    EXPECT_EQ(page.find("id=\"wildrix-nachweise\">"), std::string::npos);
}

// One text to be used as name and title; the label serves to name the test case.
struct THostileCase {
    const char* label;
    std::string bytes;
};

class HostileText : public testing::TestWithParam<THostileCase> {};

// Names and titles are text: no tag, attribute or reference of theirs
// survives as markup, and the browser reads back what the page's decoder
// reads from the record.
TEST_P(HostileText, StaysTextInNamesAndTitles)
{
    const std::string& name = GetParam().bytes;
    // The file is stored where PicturePath looks for this name. The folder prefix is cut off
    // because TFolder puts its own in front.
    const TFolder quiz({{name, "-", "1"}}, {{PicturePath(name).substr(kPicturesFolder.size()), PictureBytes(10, 4)}});
    const std::string page = PageOf(quiz.Handout(name));
    const std::map<std::string, std::string> pictures = PicturesOfPage(page);
    ASSERT_EQ(pictures.size(), 1u);
    // The key is the name after the page's decoding and not the raw bytes, which differ for
    // invalid UTF-8 and for a leading byte order mark.
    EXPECT_EQ(pictures.begin()->first, PageName(name));
    const std::vector<std::string> titles = ElementsAfter(page, "<title>", "</title>");
    ASSERT_EQ(titles.size(), 1u);
    // The player's page has the title on a line of its own, hence the line feeds. A title does not
    // pass through TextDecoder, so it is compared with BrowserUtf8 where the name needed PageName.
    EXPECT_EQ(Unescaped(titles[0]), "\n" + BrowserUtf8(name) + "\n");
    // No element or attribute more than the player's own.
    const auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(page, "<img"), count(BuiltInPlayer().page, "<img"));
    // The two additional elements are the catalogue and the one picture.
    EXPECT_EQ(count(page, "<script"), count(BuiltInPlayer().page, "<script") + 2);
    // Aimed at the name with quotes: unescaped, it would bring its own quoted x into the page.
    EXPECT_EQ(count(page, "\"x\""), count(BuiltInPlayer().page, "\"x\""));
    // The name with control characters contains a carriage return. It has to be written as a
    // reference, since the browser would turn a raw one into a line feed and the title would read
    // differently.
    EXPECT_EQ(page.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostileText,
    testing::Values(THostileCase{"Tag", "<img src=x onerror=alert(1)>"},
                    THostileCase{"Quotes", "a\"x\" b='y' &amp; c"},
                    THostileCase{"ControlCharacters", "El\x01" "ch\r\n\t\x1b[31m"},
                    THostileCase{"EndOfElement", "</script><script>alert(1)//"},
                    THostileCase{"InvalidUtf8", "Gr\xC3\xBC\xC3n \xE2\x82 \xED\xA0\x80 \xF4\x90\x80\x80"},
                    THostileCase{"ByteOrderMark", "\xEF\xBB\xBFReh"}),
    LabelOfCase<THostileCase>);

TEST(WebPage, PlayerThatWouldEndItsElementEarlyIsRefused)
{
    // The temporary folder is gone after this statement. That does no harm here, as the handout
    // has no pictures to read from it later.
    const THandout handout = TFolder({{"Elch", "-", "1"}}, {}).Handout();
    const std::string page = "<meta content=\"@CSP@\"><style>@STYLE@</style>@DATA@<script>@SCRIPT@</script>";
    // In turn: a style and a script with an end tag in another case, which HTML accepts as an end
    // tag all the same; a comment opening, which can change where a script ends; a page without
    // the policy marker; and one with the data marker twice.
    const TPlayer players[] = {
        {page, "p{}</STYLE>", "x()"},
        {page, "p{}", "x('</Script>')"},
        {page, "p{}", "x('<!--')"},
        {"<style>@STYLE@</style>@DATA@<script>@SCRIPT@</script>", "p{}", "x()"},
        {page + "@DATA@", "p{}", "x()"},
    };
    // The constructor refuses, so not a single piece of such a page is handed out. The error is a
    // logic_error, unlike the EInOutError for files that cannot be used.
    for (const TPlayer& player : players)
        EXPECT_THROW(TWebPage(handout, player), std::logic_error) << player.style << player.script;
    // The same page with harmless texts is accepted, even without a title marker, so the refusals
    // above come from the change made in each player.
    EXPECT_NO_THROW(TWebPage(handout, {page, "p{}", "x()"}));
}

TEST(WebPage, CreditsAreJsonThatCannotEndTheirElement)
{
    // The credits are set by hand, which allows texts that need not come from a photo.
    THandout handout = TFolder({{"Elch", "-", "1"}}, {}).Handout();
    handout.credits = {{"Elch", "A \"B\" </script>", "https://example.org/?a=1&b=<2>", "CC BY\x01\n4.0"},
                       {"Reh\xC3", "\\", "", "GPL-2+"}};
    const std::string page = PageOf(handout);
    const std::vector<std::string> json =
        ElementsAfter(page, "<script type=\"application/json\" id=\"wildrix-nachweise\">", "</script>");
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0],
              "[{\"name\":\"Elch\",\"urheber\":\"A \\\"B\\\" \\u003c/script\\u003e\","
              "\"quelle\":\"https://example.org/?a=1\\u0026b=\\u003c2\\u003e\",\"lizenz\":\"CC BY\\u0001\\n4.0\"},"
              "{\"name\":\"Reh\xEF\xBF\xBD\",\"urheber\":\"\\\\\",\"quelle\":\"\",\"lizenz\":\"GPL-2+\"}]");
}

// The credits are the pictures' own: one for each picture that has one, by
// its animal's name; none at all where no picture has one.
TEST(FolderHandout, CreditsComeFromThePictures)
{
    const std::string credited = WithPhotoCredit(EncodeTestJpeg({}), {"Anna <Weiß>", "https://example.org/elch", "CC0"});
    // Elch occurs in two records with one picture, which must give one credit; Reh has a picture
    // without a credit and must give none.
    const TFolder quiz({{"Elch", "-", "1"}, {"Reh", "-", "1"}, {"Elch", "x", "2"}},
                       {{"Elch.jpg", credited}, {"Reh.jpg", EncodeTestJpeg({})}});
    const std::vector<std::string> json =
        ElementsAfter(PageOf(quiz.Handout()), "<script type=\"application/json\" id=\"wildrix-nachweise\">", "</script>");
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0], "[{\"name\":\"Elch\",\"urheber\":\"Anna \\u003cWeiß\\u003e\",\"quelle\":\"https://example.org/elch\","
                       "\"lizenz\":\"CC0\"}]");

    // With no credit at all, the whole element is missing and not just its list empty.
    const TFolder uncredited({{"Reh", "-", "1"}}, {{"Reh.jpg", EncodeTestJpeg({})}});
    EXPECT_EQ(PageOf(uncredited.Handout()).find("id=\"wildrix-nachweise\">"), std::string::npos);

    // A quiz file's pictures carry theirs too.
    TTempFolder out;
    out.Write("Zoo.wildrix", MakeZip({{"huftiere.dat", quiz.catalogue, true}, {"pics/Elch.jpg", credited}}));
    const THandout fromFile = HandoutFromQuizFile(std::make_shared<const TQuizFile>((out / "Zoo.wildrix").string()), "Zoo");
    ASSERT_EQ(fromFile.credits.size(), 1u);
    EXPECT_EQ(fromFile.credits[0].author, "Anna <Weiß>");
}

// Input bytes and the text a browser makes of them; one replacement character stands for the
// longest start of a valid sequence, or for a single byte that starts none.
struct TUtf8Case {
    const char* label;
    std::string bytes;
    std::string read;  // as the WHATWG decoder reads them
};

class BrowserDecoding : public testing::TestWithParam<TUtf8Case> {};

TEST_P(BrowserDecoding, ReplacesEachMaximalInvalidPartOnce)
{
    EXPECT_EQ(BrowserUtf8(GetParam().bytes), GetParam().read);
}

const std::string kR = "\xEF\xBF\xBD";  // U+FFFD

// F0 9F 98 is the start of a valid sequence, so the three bytes give one replacement, and C3 A4
// behind them is read as usual. After ED a valid second byte ends at 9F, so ED A0 80 falls apart
// into three. C0 starts nothing, and E0 needs at least A0 next, so the five overlong bytes give
// five.
INSTANTIATE_TEST_SUITE_P(
    Sequences, BrowserDecoding,
    testing::Values(TUtf8Case{"Valid", "Gämse 🦌", "Gämse 🦌"},
                    TUtf8Case{"CutAtTheEnd", "a\xE2\x82", "a" + kR},
                    TUtf8Case{"CutBeforeAscii", "\xE2\x82z", kR + "z"},
                    TUtf8Case{"LoneContinuations", "\x80\xBF", kR + kR},
                    TUtf8Case{"Overlong", "\xC0\xAF\xE0\x80\xAF", kR + kR + kR + kR + kR},
                    TUtf8Case{"Surrogate", "\xED\xA0\x80", kR + kR + kR},
                    TUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", kR + kR + kR + kR},
                    TUtf8Case{"CutFourByteThenStart", "\xF0\x9F\x98\xC3\xA4", kR + "ä"},
                    TUtf8Case{"InvalidLeadBytes", "\xF5\xFF", kR + kR}),
    LabelOfCase<TUtf8Case>);

// TextDecoder, as the page reads a name, drops a byte order mark at its start.
TEST(BrowserDecoding, PageNameDropsALeadingByteOrderMark)
{
    // Only the mark at the start goes; the one at the end is part of the name.
    EXPECT_EQ(PageName("\xEF\xBB\xBFReh\xEF\xBB\xBF"), "Reh\xEF\xBB\xBF");
    // Two of the mark's three bytes are no mark but a cut sequence, replaced once.
    EXPECT_EQ(PageName("\xEF\xBB"), kR);
}

TEST(FolderHandout, PictureChangedOrUnreadableSinceIsAnError)
{
    const TFolder quiz({{"Elch", "-", "1"}}, {{"Elch.jpg", PictureBytes(10, 1)}});
    const THandout handout = quiz.Handout();
    // One byte longer than when the handout was made. The page's size was settled by the old
    // length, so this must end in an error and not in a page of another size.
    quiz.folder.Write("pics/Elch.jpg", PictureBytes(11, 1));
    EXPECT_THROW(PageOf(handout), EInOutError);
    std::filesystem::remove(quiz.folder / "pics/Elch.jpg");
    EXPECT_THROW(PageOf(handout), EInOutError);
}

// The pictures are read when the handout is made and written from memory;
// a file put in a picture's place since is written as it is now, and a
// handout written again reads its pictures again.
TEST(FolderHandout, PictureReplacedSinceIsWrittenAsItIsNow)
{
    // "Elch" and "Elch " share one picture file, so a single file has to serve two elements.
    const TFolder quiz({{"Elch", "-", "1"}, {"Elch ", "-", "1"}, {"Reh", "-", "1"}},
                       {{"Elch.jpg", PictureBytes(300, 1)}, {"Reh.jpg", PictureBytes(300, 2)}});
    const THandout handout = quiz.Handout();
    // The new file has the same 300 bytes in length but other content, and takes the old one's
    // place by renaming. With the length unchanged, this is no error, unlike a picture that has
    // grown.
    quiz.folder.Write("neu.jpg", PictureBytes(300, 3));
    std::filesystem::rename(quiz.folder / "neu.jpg", quiz.folder / "pics/Reh.jpg");
    const std::map<std::string, std::string> expected{
        {"Elch", PictureBytes(300, 1)}, {"Elch ", PictureBytes(300, 1)}, {"Reh", PictureBytes(300, 3)}};
    const std::string page = PageOf(handout);
    EXPECT_EQ(PicturesOfPage(page), expected);
    // The second write has to find the pictures again and give the same page, byte for byte.
    EXPECT_EQ(PageOf(handout), page);
}

// Sparse files: their sizes count, no bytes are written or read.
TEST(FolderHandout, PicturesBeyondTheBoundsAreRefusedBeforeAnythingIsWritten)
{
    TFolder tooLarge({{"Elch", "-", "1"}}, {{"Elch.jpg", ""}});
    // One byte above the bound; exactly the bound is still accepted, as the thirteen pictures
    // below show.
    std::filesystem::resize_file(tooLarge.folder / "pics/Elch.jpg", kMaxQuizPictureBytes + 1);
    EXPECT_THROW(tooLarge.Handout(), EInOutError);

    std::vector<TAnimalEntry> animals;
    std::map<std::string, std::string> pictures;
    for (int i = 0; i < 13; ++i) {
        animals.push_back({"Tier " + std::to_string(i), "-", "1"});
        pictures["Tier " + std::to_string(i) + ".jpg"] = "";
    }
    TFolder many(animals, pictures);
    for (const auto& [file, bytes] : pictures)
        std::filesystem::resize_file(many.folder / ("pics/" + file), kMaxQuizPictureBytes);
    const THandout handout = many.Handout();  // each picture within its bound, the page beyond its own
    // Guards the test's own premise: if the bounds change so that thirteen full pictures fit into
    // a page, it stops here instead of trying to write them.
    ASSERT_GT(TWebPage(handout).Size(), kMaxWebPageBytes);
    TTempFolder out;
    for (auto write : {WriteWebPage, WriteScormPackage}) {
        const int fd = open((out / "seite").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_THROW(write(fd, "seite", handout), EInOutError);
        close(fd);
        // The file was emptied on opening, so a size of zero shows that the refusal came before
        // the first byte.
        EXPECT_EQ(std::filesystem::file_size(out / "seite"), 0u);
    }
}

TEST(FolderHandout, PictureOutsidePicsOrNoFileIsLeftOut)
{
    // The first name leads out of pics, to a path beside the catalogue, and the second to a
    // directory with a picture's name. Neither stops the handout; both are reported in the
    // catalogue's order.
    TFolder quiz({{"../huftiere", "-", "1"}, {"Ordner", "-", "1"}, {"Elch", "-", "1"}},
                 {{"Elch.jpg", PictureBytes(5, 1)}});
    std::filesystem::create_directory(quiz.folder / "pics/Ordner.jpg");
    const THandout handout = quiz.Handout();
    ASSERT_EQ(handout.pictures.size(), 1u);
    EXPECT_EQ(handout.pictures[0].entry, "pics/Elch.jpg");
    EXPECT_EQ(handout.withoutPicture, (std::vector<std::string>{"../huftiere", "Ordner"}));
}

// The manifest as a platform reads it.
struct TManifest {
    std::string schema, version, title, scoType, href;
    int resources = 0;
};

// Walks the XML with a stack of the open elements, so that each text is assigned by the innermost
// one and, for titles, by its depth.
TManifest ReadManifest(const std::string& xml)
{
    TManifest manifest;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::vector<std::string> path;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.push_back(reader.name().toString().toStdString());
            if (reader.name() == u"resource") {
                ++manifest.resources;
                // Looked up by namespace, so the prefix used in the manifest does not matter.
                manifest.scoType =
                    reader.attributes().value("http://www.adlnet.org/xsd/adlcp_rootv1p2", "scormtype").toString().toStdString();
                manifest.href = reader.attributes().value("href").toString().toStdString();
            }
        } else if (reader.isEndElement()) {
            path.pop_back();
        } else if (reader.isCharacters() && !path.empty()) {
            const std::string text = reader.text().toString().toStdString();
            if (path.back() == "schema")
                manifest.schema = text;
            else if (path.back() == "schemaversion")
                manifest.version = text;
            else if (path.back() == "title" && path.size() == 4)
                manifest.title += text;
        }
    }
    // The loop also ends at the first error, so malformed XML is noticed here and not by the loop.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << '\n' << xml;
    return manifest;
}

TEST(ScormManifest, NamesTheSchemaOneScoAndTheTitle)
{
    const struct {
        std::string title, read;
    } titles[] = {
        {"Huftiere der Alpen", "Huftiere der Alpen"},
        {"<b>&amp;\"'", "<b>&amp;\"'"},
        {"A\x01" "B\x7F\xC3", "A" + kR + "B\x7F" + kR},
        {"Zeile\r\nZwei", "Zeile\r\nZwei"},
    };
    // XML 1.0 has no way to write character 1, so it is replaced, as is the cut byte C3, while 7F
    // is allowed and stays. A line end of two characters survives only if the carriage return is
    // written as a reference, because a parser turns a raw pair into one line feed.
    for (const auto& [title, read] : titles) {
        const TManifest manifest = ReadManifest(ScormManifest(title, "wildrix-1"));
        EXPECT_EQ(manifest.schema, "ADL SCORM");
        EXPECT_EQ(manifest.version, "1.2");
        EXPECT_EQ(manifest.title, read);
        EXPECT_EQ(manifest.resources, 1);
        EXPECT_EQ(manifest.scoType, "sco");
        EXPECT_EQ(manifest.href, "index.html");
    }
}

TEST(ScormPackage, IsAQuizFileWithThePageAndTheManifestAtItsRoot)
{
    const TFolder quiz({{"Elch", "-", "1"}, {"Reh", "-", "12"}, {"Wisent", "-", "1"}},
                       {{"Elch.jpg", PictureBytes(2000, 1)}, {"Reh.jpg", PictureBytes(2001, 2)}});
    const THandout handout = quiz.Handout("Wald & Wiese");
    TTempFolder out;
    WriteToFile(out / "quiz.zip", handout, WriteScormPackage);

    const TZipArchive archive((out / "quiz.zip").string(), {100, 1u << 30});
    std::map<std::string, const TZipEntry*> entries;
    std::vector<std::string> names;
    for (const TZipEntry& entry : archive.Entries()) {
        names.push_back(entry.name);
        entries[entry.name] = &entry;
    }
    // The order is compared too: manifest, page and catalogue come before the pictures. Wisent has
    // no picture and therefore no entry.
    EXPECT_EQ(names, (std::vector<std::string>{"imsmanifest.xml", "index.html", "huftiere.dat", "pics/Elch.jpg",
                                               "pics/Reh.jpg"}));
    EXPECT_EQ(ReadManifest(archive.Read(*entries.at("imsmanifest.xml"))).title, "Wald & Wiese");
    // The page in the package is the same, byte for byte, as the page written alone, pictures
    // included.
    EXPECT_EQ(archive.Read(*entries.at("index.html")), PageOf(handout));

    // The quiz plays it as a quiz file.
    const TQuizFile played((out / "quiz.zip").string());
    EXPECT_EQ(played.CatalogueBytes(), quiz.catalogue);
    // Read accepts the path with a leading "./", though the entry in the archive is stored without
    // it.
    EXPECT_EQ(played.Read("./pics/Elch.jpg"), PictureBytes(2000, 1));
    EXPECT_EQ(played.Read("./pics/Reh.jpg"), PictureBytes(2001, 2));
}

}  // namespace
