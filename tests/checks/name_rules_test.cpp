// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/name_rules.h"

#include "tests/fixtures/case_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using TKind = TFinding::TKind;

// One text for one field. The field matters because the rules differ: "../Geheim" leaves the
// picture folder as a name but is fine as a short name, which is no path.
struct TRuleCase {
    const char* label;
    std::string text;
    TNameField field;
    std::optional<TKind> kind;  // nothing: the text is fine
};

class NameRule : public testing::TestWithParam<TRuleCase> {};

// Runs once for each row of the table below.
TEST_P(NameRule, FindsTheProblemOrNone)
{
    const TRuleCase& c = GetParam();
    const auto problem = FindNameProblem(c.text, c.field);
    // Compares only whether there is a problem, and has to stop the test on a mismatch: both
    // optionals are dereferenced further down.
    ASSERT_EQ(problem.has_value(), c.kind.has_value()) << (problem ? problem->message : "");
    if (!problem)
        return;
    EXPECT_EQ(problem->kind, *c.kind);
    // NameProblem gives just the message for the same input, so the two functions must not drift
    // apart.
    EXPECT_EQ(NameProblem(c.text, c.field), problem->message);
    // The message is shown as it is: no raw bytes that are not UTF-8.
    EXPECT_EQ(problem->message.find('\xFF'), std::string::npos);
}

constexpr TNameField kName = TNameField::Name;
constexpr TNameField kShort = TNameField::ShortName;

// A kind of {} is an empty optional, so the text must pass. Lengths are in bytes: 30 pass and 31
// fail, and "Weißwedelhirschkuhkälbchenherd" fails with 30 characters because "ß" and "ä" take two
// bytes each, 32 in all. The text with a NUL needs its length 5 given, or the string would end
// after "El". The labels become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRule,
    testing::Values(
        TRuleCase{"Plain", "Elch", kName, {}},
        TRuleCase{"Umlaut", "Gämse", kName, {}},
        TRuleCase{"SubFolder", "Hirsche/Rothirsch", kName, {}},
        TRuleCase{"ThirtyBytes", std::string(30, 'n'), kName, {}},
        TRuleCase{"EmptyName", "", kName, TKind::EmptyName},
        TRuleCase{"EmptyShortName", "", kShort, TKind::EmptyShortName},
        TRuleCase{"DashMeansNone", "-", kShort, {}},
        TRuleCase{"DashWithAnyEnd", "-x ", kShort, {}},
        TRuleCase{"LeadingSpace", " Elch", kName, TKind::TrimmedEnds},
        TRuleCase{"TrailingNoBreakSpace", "Elch\xC2\xA0", kShort, TKind::TrimmedEnds},
        TRuleCase{"TrailingEllipsis", "Elch\xE2\x80\xA6", kName, TKind::TrimmedEnds},
        TRuleCase{"InvalidUtf8", "Elch\xFF", kName, TKind::InvalidUtf8},
        TRuleCase{"CutSequence", "Elch\xC3", kShort, TKind::InvalidUtf8},
        TRuleCase{"ThirtyOneBytes", std::string(31, 'n'), kName, TKind::NameTooLong},
        TRuleCase{"UmlautsCountTwice", "Weißwedelhirschkuhkälbchenherd", kShort, TKind::NameTooLong},
        TRuleCase{"Tab", "El\tch", kName, TKind::ControlCharacter},
        TRuleCase{"Nul", std::string("El\0ch", 5), kShort, TKind::ControlCharacter},
        TRuleCase{"LeavesPictures", "../Geheim", kName, TKind::PathLeavesPictures},
        TRuleCase{"ShortNameHasNoPath", "../Geheim", kShort, {}}),
    LabelOfCase<TRuleCase>);

// Levels are kept as text, one digit for each level, so order and repeats can be tested as they
// are written.
struct TLevelsCase {
    const char* label;
    std::string levels;
    std::optional<TKind> kind;
};

class LevelsRule : public testing::TestWithParam<TLevelsCase> {};

TEST_P(LevelsRule, FindsTheProblemOrNone)
{
    const TLevelsCase& c = GetParam();
    const auto problem = FindLevelsProblem(c.levels);
    // Stops on a mismatch for the same reason as in NameRule: c.kind is dereferenced below.
    ASSERT_EQ(problem.has_value(), c.kind.has_value()) << (problem ? problem->message : "");
    if (problem) {
        EXPECT_EQ(problem->kind, *c.kind);
        EXPECT_EQ(LevelsProblem(c.levels), problem->message);
    }
}

// The levels are 1 to 4, in any order. "05" holds none of them and counts as no level, while "12a"
// and "1 2" do name levels and are bad because of the other character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelsRule,
    testing::Values(TLevelsCase{"All", "1234", {}}, TLevelsCase{"AnyOrder", "42", {}},
                    TLevelsCase{"Empty", "", TKind::NoLevel},
                    TLevelsCase{"NoLevelDigit", "05", TKind::NoLevel},
                    TLevelsCase{"Repeated", "112", TKind::BadLevels},
                    TLevelsCase{"Letter", "12a", TKind::BadLevels},
                    TLevelsCase{"Space", "1 2", TKind::BadLevels},
                    TLevelsCase{"TooLong", "12345", TKind::BadLevels}),
    LabelOfCase<TLevelsCase>);

// Counts down from the 30 bytes a name may have.
TEST(BytesLeft, CountsUtf8Bytes)
{
    EXPECT_EQ(BytesLeft(""), 30);
    // "Gämse" is five characters but six bytes, and 30 - 6 = 24.
    EXPECT_EQ(BytesLeft("Gämse"), 24);
    // The result is not held at 0: below it, it tells by how many bytes the text is too long.
    EXPECT_EQ(BytesLeft(std::string(31, 'n')), -1);
}

}  // namespace
