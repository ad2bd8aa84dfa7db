// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every way a sequence can be malformed, next to the well-formed sequences
// at the edges of each length's range.
TEST(DecodeUtf8, TakesWellFormedSequencesAndNothingElse)
{
    const struct {
        const char* label;
        std::string bytes;
        char32_t decoded;  // 0: refused
    } cases[] = {
        {"ascii", "A", U'A'},
        {"two bytes, lowest", "\xC2\x80", 0x80},
        {"two bytes, highest", "\xDF\xBF", 0x7FF},
        {"three bytes, lowest", "\xE0\xA0\x80", 0x800},
        {"below the surrogates", "\xED\x9F\xBF", 0xD7FF},
        {"above the surrogates", "\xEE\x80\x80", 0xE000},
        {"four bytes, lowest", "\xF0\x90\x80\x80", 0x10000},
        {"highest code point", "\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"overlong two bytes", "\xC0\xA0", 0},
        {"overlong two bytes, C1", "\xC1\xBF", 0},
        {"overlong three bytes", "\xE0\x82\xA0", 0},
        {"overlong four bytes", "\xF0\x80\x82\xA0", 0},
        {"first surrogate", "\xED\xA0\x80", 0},
        {"last surrogate", "\xED\xBF\xBF", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead F5", "\xF5\x80\x80\x80", 0},
        {"lead F8, five bytes", "\xF8\x88\x80\x80\x80", 0},
        {"lead F9", "\xF9\x80\x80\x80", 0},
        {"lead FC, six bytes", "\xFC\x84\x80\x80\x80\x80", 0},
        {"lead FE", "\xFE\x80\x80\x80", 0},
        {"lead FF", "\xFF", 0},
        {"lone continuation", "\x80", 0},
        {"cut two bytes", "\xC3", 0},
        {"cut three bytes", "\xE2\x82", 0},
        {"cut four bytes", "\xF0\x9F\x90", 0},
        {"no continuation", "\xE2\x28\xA1", 0},
    };
    // Each row goes through both functions: DecodeUtf8 reads the sequence at the start of the
    // string, IsValidUtf8 judges a whole text around it.
    for (const auto& c : cases) {
        // 99 is the size of no row, so a decode that succeeds without setting length fails the
        // size check below.
        std::size_t length = 99;
        const auto decoded = DecodeUtf8(c.bytes, length);
        // value_or(0) turns a refusal into the 0 that the table uses for it. A row for U+0000
        // would therefore not work here: decoded and refused would look the same.
        EXPECT_EQ(decoded.value_or(0), c.decoded) << c.label;
        if (decoded) {
            EXPECT_EQ(length, c.bytes.size()) << c.label;
        }
        // In the middle of a name as well as alone.
        EXPECT_EQ(IsValidUtf8("Elch" + c.bytes + "kuh"), c.decoded != 0) << c.label;
    }
}

// The limit counts bytes, not characters. "Gämse" cut to 3 keeps "G" (one byte) and "ä" (two); cut
// to 2 it would split the "ä", so only "G" stays.
TEST(CutUtf8, KeepsWholeCharactersOnly)
{
    // The euro row is written as two literals because a hex escape takes every hex digit that
    // follows: "\xACb" would be read as one escape, not as a byte and the letter b.
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"Elch", 10, "Elch"},
        {"Elch", 4, "Elch"},
        {"Elch", 2, "El"},
        {"Gämse", 2, "G"},              // "ä" is two bytes: it goes whole
        {"Gämse", 3, "Gä"},
        {"a\xE2\x82\xAC" "b", 3, "a"},  // a three-byte euro sign
        {"a\xF0\x9F\x90\x84", 4, "a"},  // a four-byte cow
        {"ä", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutUtf8(c.text, c.maxBytes), c.cut) << c.text << " " << c.maxBytes;
}

}  // namespace
