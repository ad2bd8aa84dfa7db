// SPDX-License-Identifier: GPL-3.0-or-later
#include "checks/record_findings.h"

#include "checks/catalogue_checks.h"

#include "tests/fixtures/catalogue_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// A row as the editor holds one, so that the records lie apart.
struct TRow {
    TQuizAnimal record;
    int picture = 0;
};

struct TCatalogue {
    std::vector<TRow> rows;
    std::size_t trailing = 0;

    TQuizAnimals Records() const
    {
        TQuizAnimals records;
        for (const TRow& row : rows)
            records.push_back(row.record);
        return records;
    }
};

using TEdit = std::function<void(TCatalogue&)>;

TEdit Rename(std::size_t row, std::string name)
{
    return [=](TCatalogue& c) { c.rows[row].record.Name.Assign(name); };
}
TEdit ShortName(std::size_t row, std::string name)
{
    return [=](TCatalogue& c) { c.rows[row].record.ShortName.Assign(name); };
}
TEdit Levels(std::size_t row, std::string levels)
{
    return [=](TCatalogue& c) { c.rows[row].record.Levels.Assign(levels); };
}
TEdit NameLength(std::size_t row, std::uint8_t length)
{
    return [=](TCatalogue& c) { c.rows[row].record.Name.length = length; };
}
TEdit LevelsLength(std::size_t row, std::uint8_t length)
{
    return [=](TCatalogue& c) { c.rows[row].record.Levels.length = length; };
}
TEdit Insert(std::size_t row, TAnimalEntry entry)
{
    return [=](TCatalogue& c) { c.rows.insert(c.rows.begin() + std::ptrdiff_t(row), TRow{MakeAnimal(entry)}); };
}
TEdit Erase(std::size_t row)
{
    return [=](TCatalogue& c) { c.rows.erase(c.rows.begin() + std::ptrdiff_t(row)); };
}
TEdit Move(std::size_t from, std::size_t to)
{
    return [=](TCatalogue& c) {
        const TRow row = c.rows[from];
        c.rows.erase(c.rows.begin() + std::ptrdiff_t(from));
        c.rows.insert(c.rows.begin() + std::ptrdiff_t(to), row);
    };
}
TEdit Trailing(std::size_t bytes)
{
    return [=](TCatalogue& c) { c.trailing = bytes; };
}
// Several edits between two updates.
TEdit Together(std::vector<TEdit> edits)
{
    return [=](TCatalogue& c) {
        for (const TEdit& edit : edits)
            edit(c);
    };
}

std::string Listed(const std::vector<TFinding>& findings)
{
    std::string text;
    for (const TFinding& f : findings)
        text += std::to_string(int(f.kind)) + " " + std::to_string(f.record) + " [" + f.name + "] " + f.message + "\n";
    return text;
}

// After each edit the findings are CheckRecords' of the records as they
// stand, word for word, and the update tells whether they changed.
void ExpectSameAsWholeCheck(TCatalogue catalogue, const std::vector<TEdit>& edits)
{
    TRecordFindings findings;
    std::string before;
    for (std::size_t step = 0; step <= edits.size(); ++step) {
        if (step > 0)
            edits[step - 1](catalogue);
        const bool changed = findings.Update(TRecordRows::Of(catalogue.rows, &TRow::record), catalogue.trailing);
        const std::string expected = Listed(CheckRecords(catalogue.Records(), catalogue.trailing));
        ASSERT_EQ(Listed(findings.Findings()), expected) << "after edit " << step;
        if (step > 0) {
            EXPECT_EQ(changed, expected != before) << "after edit " << step;
        }
        before = expected;
    }
}

TCatalogue CatalogueOf(const std::vector<TAnimalEntry>& entries)
{
    TCatalogue catalogue;
    for (const TAnimalEntry& entry : entries)
        catalogue.rows.push_back({MakeAnimal(entry)});
    return catalogue;
}

struct TCase {
    const char* what;
    std::vector<TAnimalEntry> start;
    std::vector<TEdit> edits;
};

// `n` animals, each in every level, named by `name`.
std::vector<TAnimalEntry> Many(std::size_t n, const std::function<std::string(std::size_t)>& name)
{
    std::vector<TAnimalEntry> entries;
    for (std::size_t i = 0; i < n; ++i)
        entries.push_back({name(i), "-", "1234"});
    return entries;
}

// Every animal renamed by `name`, as if another catalogue of as many came.
TEdit RenameAll(const std::function<std::string(std::size_t)>& name)
{
    return [=](TCatalogue& c) {
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            c.rows[i].record.Name.Assign(name(i));
    };
}

const std::vector<TAnimalEntry> kHerd{
    {"Elch", "-", "1234"}, {"Reh", "-", "1"}, {"Wisent", "-", "2"}, {"Gämse", "Gams", "3"}, {"Rentier", "-", "4"}};

TEST(RecordFindings, StayAsTheWholeCheckFindsThemThroughEachEdit)
{
    const TCase cases[] = {
        {"rename into and out of a duplicate",
         kHerd,
         {Rename(1, "Elch"), Rename(1, "Reh"), Rename(4, "Elch"), Rename(0, "Hirsch"), Rename(0, "Elch"),
          Rename(2, "Elch "), Rename(0, "Hirsch")}},
        {"case-only twins",
         {{"Elch", "-", "1234"}, {"ELCH", "-", "1"}, {"elch", "-", "2"}, {"Elch", "-", "3"}, {"Gämse", "-", "4"}},
         {Rename(0, "Reh"), Rename(1, "ELch"), Rename(0, "elch"), Rename(4, "GÄMSE"), Rename(2, "ELch"),
          Rename(1, "Wisent"), Rename(3, "gämse")}},
        {"the last animal of a level goes",
         kHerd,
         {Levels(4, "3"), Levels(0, "123"), Levels(0, "1234"), Levels(3, ""), Erase(0), Insert(0, {"Elch", "-", "4"}),
          Insert(5, {"Hirsch", "-", "1"})}},
        {"names and levels that are no good, and mended",
         kHerd,
         {Rename(1, "Reh\xFF"), ShortName(1, "Ricke\xFF"), ShortName(1, "Ricke"), Rename(1, " Reh"),
          ShortName(2, ""), Levels(2, "22"), Levels(2, "x"), Rename(3, "../Gämse"), Rename(1, "Reh"),
          ShortName(2, "-"), Levels(2, "2"), Rename(3, "Gämse")}},
        {"length bytes too large",
         kHerd,
         {NameLength(1, 40), LevelsLength(1, 9), NameLength(1, 3), LevelsLength(1, 1), NameLength(2, 31),
          Rename(0, "Wisent"), NameLength(2, 6)}},
        {"animals put in, taken out and moved",
         {{"Elch", "-", "1234"}, {"Reh", "-", "1"}, {"elch", "-", "2"}, {"Elch", "-", "3"}, {"Reh", "-", "4"}},
         {Insert(0, {"ELCH", "-", "1"}), Erase(0), Erase(0), Insert(4, {"Reh", "-", "1"}), Move(0, 4), Move(4, 0),
          Move(3, 1), Move(1, 3), Insert(2, {"Reh\xFF", "", "9"}), Move(2, 5), Erase(5),
          Together({Erase(1), Rename(3, "Wisent")}), Together({Insert(0, {"elch", "-", ""}), Move(1, 4)})}},
        {"bytes after the last animal",
         kHerd,
         {Trailing(1), Trailing(66), Together({Trailing(0), Rename(2, "Elch")}), Trailing(5)}},
        {"many animals changed at once",
         Many(100, [](std::size_t i) { return "Tier " + std::to_string(i); }),
         {RenameAll([](std::size_t i) { return i % 3 ? "Elch" : "ELCH"; }), Rename(0, "Reh"), Rename(1, "Reh"),
          RenameAll([](std::size_t i) { return i % 2 ? "Tier " + std::to_string(i) : "Elch"; }),
          RenameAll([](std::size_t i) { return i % 2 ? "Tier " + std::to_string(i) : "elch"; })}},
        {"an empty catalogue filled and emptied",
         {},
         {Insert(0, {"Elch", "-", "1"}), Insert(1, {"elch", "-", "2"}), Erase(0), Erase(0),
          Insert(0, {"Reh", "-", "34"})}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsWholeCheck(CatalogueOf(c.start), c.edits);
    }
}

// Edits at random among names that differ in case and at their ends, so
// that records join and leave groups that share a picture in every order.
TEST(RecordFindings, StayAsTheWholeCheckFindsThemThroughRandomEdits)
{
    const char* const names[] = {"Elch", "ELCH", "elch", "Elch ", "Reh", "REH", "Gämse", "GÄMSE", "Reh\xFF", "", "Wisent"};
    const char* const levels[] = {"1", "2", "3", "4", "12", "", "11"};
    std::mt19937 random(30);
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    TCatalogue catalogue;
    std::vector<TEdit> edits;
    std::size_t rows = 0;
    for (int i = 0; i < 600; ++i) {
        const std::size_t what = pick(rows < 3 ? 2 : 7);
        const TAnimalEntry entry{names[pick(std::size(names))], "-", levels[pick(std::size(levels))]};
        switch (what) {
        case 0:
        case 1: edits.push_back(Insert(pick(rows + 1), entry)); ++rows; break;
        case 2: edits.push_back(Erase(pick(rows))); --rows; break;
        case 3: edits.push_back(Move(pick(rows), pick(rows))); break;
        case 4: edits.push_back(Levels(pick(rows), entry.levels)); break;
        case 5: edits.push_back(Trailing(pick(3))); break;
        default: edits.push_back(Rename(pick(rows), entry.name)); break;
        }
    }
    ExpectSameAsWholeCheck(catalogue, edits);
}

}  // namespace
