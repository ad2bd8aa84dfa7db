// SPDX-License-Identifier: GPL-3.0-or-later
// The window against the table of the quiz's rules that the web player's
// tests read too: a rule changed on one side alone fails one of the two.
#include "tests/fixtures/jpeg_writer.h"
#include "window/score_text.h"
#include "window/wildrix_routines.h"
#include "window/random_draw.h"
#include "window_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;

std::string Utf8(const QJsonValue& value) { return value.toString().toStdString(); }

// A file that cannot be opened and text that is not a JSON object both come back as an empty
// object. The two failures therefore look alike here, and SetUp turns either into one message.
QJsonObject ReadRuleTable()
{
    QFile file(WILDRIX_SOURCE_DIR "/tests/fixtures/quiz_rules.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Each test walks one section of the table. StartCase turns a case into files on disk and a
// running window, the test then drives the buttons and menus, and what the window shows is
// compared with the texts in the case. The expected values stay in the JSON; the code here holds
// only how to reach them.
class RuleTable : public WindowTest {
protected:
    RuleTable() : table_(ReadRuleTable()) {}
    // A fatal failure in SetUp keeps the test body from running. Without it an empty table would
    // give loops with no cases, and such a test would pass having checked nothing.
    void SetUp() override { ASSERT_FALSE(table_.isEmpty()) << "the rule table is missing or not JSON"; }

    QJsonArray Cases(const char* section) const { return table_.value(section).toArray(); }

    // The key names an entry under "texts", a pair with the box's title first and its message
    // second. Cases refer to boxes by key, so the wording stands in the table once.
    test_seam::TShownBox Box(const QJsonValue& key) const
    {
        const QJsonArray box = table_.value("texts").toObject().value(key.toString()).toArray();
        return InfoBox(Utf8(box.at(0)), Utf8(box.at(1)));
    }

    // Writes the case's catalogue, with a picture for each named animal,
    // starts the window and sets the level, the short names and the players.
    TfWildrix& StartCase(const QJsonObject& c, std::uint32_t seed = 1)
    {
        // The case names its catalogue, and the records are looked up under that name. Several
        // cases can thus share one catalogue.
        const QJsonArray records = table_.value("catalogues").toObject().value(c.value("catalogue").toString()).toArray();
        EXPECT_FALSE(records.isEmpty()) << "no catalogue " << Utf8(c.value("catalogue"));
        std::string bytes;
        const std::string picture = EncodeTestJpeg({});
        for (const QJsonValue& record : records) {
            // A record given as a string is hex for raw bytes, so the table can hold records that
            // the three fields cannot express: "0D0A" appends the bytes 13 and 10. No picture is
            // written for it.
            if (record.isString()) {
                bytes += QByteArray::fromHex(record.toString().toLatin1()).toStdString();
                continue;
            }
            const QJsonObject fields = record.toObject();
            const TAnimalEntry entry{Utf8(fields.value("name")), Utf8(fields.value("short")),
                                     Utf8(fields.value("levels"))};
            // Encoded one entry at a time, so raw and named records keep the order they have in
            // the table.
            bytes += CatalogueBytes(std::vector<TAnimalEntry>{entry});
            folder_.Write("pics/" + entry.name + ".jpg", picture);
        }
        folder_.Write("huftiere.dat", bytes);

        TfWildrix& form = StartWindow();
        // Seeded once the window is up and before the first question, so the draws of the game
        // that follows repeat for the same seed.
        Randomize(seed);
        TMenuItem* levels[] = {form.mSettingsLevel1, form.mSettingsLevel2, form.mSettingsLevel3,
                               form.mSettingsLevel4};
        // A case gives one level or a list of levels to choose in turn, which lets it reach its
        // last level by way of another. The first character is the index: "3" picks levels[2], so
        // it must be a digit from 1 to 4.
        const QJsonValue level = c.value("level");
        for (const QJsonValue& each : level.isArray() ? level.toArray() : QJsonArray{level})
            Choose(levels[Utf8(each).at(0) - '1']);
        // The menu item is a toggle, so it is chosen only when its state differs from the wanted
        // one. This has to follow the level, because level 4 switches short names off and greys
        // the item.
        if (c.contains("shortNames") && form.mSettingsShortNames->Checked() != c.value("shortNames").toBool()) {
            EXPECT_TRUE(form.mSettingsShortNames->Enabled()) << "short names cannot be set at this level";
            Choose(form.mSettingsShortNames);
        }
        // A case without "players" is played by one.
        if (c.value("players").toInt(1) == 2)
            Choose(form.mSettingsPlayers2);
        // Reading the boxes also empties the record, so the test's first comparison sees none from
        // the setup.
        Boxes();
        return form;
    }

    // The table cannot know which animal the draw brings up, so it names the kind of answer:
    // "right", "none", "wrong", or an object whose "entry" is the literal line to select.
    void ChooseAnswer(const QJsonValue& answer, const std::string& expected)
    {
        const std::vector<std::string> entries = AnswerList();
        std::string choice;
        if (answer == "right") {
            choice = expected;
        } else if (answer == "none") {
            // Entry 0 is the line for no answer.
            choice = entries.at(0);
        } else if (answer == "wrong") {
            // The search starts behind entry 0, or "wrong" could pick the line for no answer. With
            // "Esel" expected and the list "-Keine Antwort-", "Esel", "Kamel", it takes "Kamel".
            const auto other = std::find_if(entries.begin() + 1, entries.end(),
                                            [&](const std::string& e) { return e != expected; });
            ASSERT_NE(other, entries.end());
            choice = *other;
        } else {
            choice = Utf8(answer.toObject().value("entry"));
        }
        SelectAnswer(choice);
    }

    QJsonObject table_;
};

TEST_F(RuleTable, Texts)
{
    // Any case would do here, as the help texts only need a running window.
    TfWildrix& form = StartCase(Cases("answerLists").at(0).toObject());
    Choose(form.mHelpHelp);
    Choose(form.mHelpAbout);
    EXPECT_EQ(Boxes(), (TBoxes{Box("help"), Box("about")}));
    for (const QJsonValue& score : Cases("scores")) {
        const QJsonArray c = score.toArray();
        EXPECT_EQ(ScoreText(c.at(0).toInt(), c.at(1).toInt()), Utf8(c.at(2)))
            << c.at(0).toInt() << " of " << c.at(1).toInt();
    }
}

TEST_F(RuleTable, AnswerLists)
{
    // Each case starts its own window within the one test, so the label in the trace tells which
    // of them failed.
    for (const QJsonValue& value : Cases("answerLists")) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(Utf8(c.value("label")));
        TfWildrix& form = StartCase(c);
        std::vector<std::string> expected;
        for (const QJsonValue& entry : c.value("entries").toArray())
            expected.push_back(Utf8(entry));
        EXPECT_EQ(AnswerList(), expected);
        EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
    }
}

TEST_F(RuleTable, Games)
{
    for (const QJsonValue& value : Cases("games")) {
        const QJsonObject c = value.toObject();
        // The expectations do not depend on the animal drawn, so they must hold for each of the
        // three seeds.
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(Utf8(c.value("label")) + ", draw " + std::to_string(seed));
            TfWildrix& form = StartCase(c, seed);
            EXPECT_EQ(form.btStart->Enabled(), c.value("startEnabled").toBool(true));
            std::set<std::string> asked;
            int number = 0;
            for (const QJsonValue& stepValue : c.value("steps").toArray()) {
                const QJsonObject step = stepValue.toObject();
                SCOPED_TRACE("step " + std::to_string(++number));
                // The turn is read from the colour of the first player's name field, before the
                // press that asks the question: aqua means player 1, any other colour counts as
                // player 2.
                EXPECT_EQ(form.edName1->Color() == clAqua ? 1 : 2, step.value("turn").toInt());
                Press();
                EXPECT_EQ(Boxes(), TBoxes{});
                EXPECT_EQ(form.stQuiz->Caption(), Utf8(step.value("quiz")));
                ASSERT_EQ(form.btStart->Caption(), "Antwort");
                const std::string animal(Probe().LevelAnimals()[Probe().Animal()].Name.Text());
                // The index is remembered and not the name, since two animals may share a name and
                // still be two questions.
                EXPECT_TRUE(asked.insert(std::to_string(Probe().Animal())).second) << animal << " asked twice";
                const std::string name = AnimalName(Probe().LevelAnimals(), Probe().Animal());
                ChooseAnswer(step.value("answer"), name);
                Press();
                EXPECT_EQ(form.edAnswer->Text(), Utf8(step.value("verdict")));
                // "{name}" stands for the animal drawn, under the name the answer list uses at
                // this level. The 6 is the length of the placeholder.
                std::string rightName = Utf8(step.value("rightName"));
                if (const auto at = rightName.find("{name}"); at != std::string::npos)
                    rightName.replace(at, 6, name);
                EXPECT_EQ(form.edAnswer2->Text(), rightName);
                EXPECT_EQ(form.edScore1->Text(), Utf8(step.value("score1")));
                EXPECT_EQ(form.edScore2->Text(), Utf8(step.value("score2")));
                EXPECT_EQ(form.btStart->Caption(), Utf8(step.value("button")));
                // A step with a "box" is the game's last: the box appears and the button is
                // greyed. In the other steps no box may appear and the button stays usable.
                const bool ends = step.contains("box");
                EXPECT_EQ(Boxes(), ends ? TBoxes{Box(step.value("box"))} : TBoxes{});
                EXPECT_EQ(form.btStart->Enabled(), !ends);
            }
            // The indexes kept as text are turned back into numbers to look up the full names,
            // which are compared with the animals the game must leave out.
            for (const QJsonValue& never : c.value("neverAsked").toArray()) {
                for (const std::string& index : asked)
                    EXPECT_NE(std::string(Probe().LevelAnimals()[std::stoul(index)].Name.Text()), Utf8(never));
            }
        }
    }
}

TEST_F(RuleTable, Slideshows)
{
    for (const QJsonValue& value : Cases("slideshows")) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(Utf8(c.value("label")));
        TfWildrix& form = StartCase(c);
        Choose(form.mFileSlideshow);
        EXPECT_EQ(form.btStart->Caption(), "Stop");
        for (const QJsonValue& slideValue : c.value("slides").toArray()) {
            const QJsonArray slide = slideValue.toArray();
            // The tick is fired by hand, so no test waits for the real interval.
            test_seam::FireTick(*form.tiWildrix);
            EXPECT_EQ(form.stSlide->Caption(), Utf8(slide.at(0)));
            EXPECT_EQ(form.edSlide->Text(), Utf8(slide.at(1)));
        }
        EXPECT_EQ(Boxes(), TBoxes{});
        // A show ends in one of two ways: by the button, or by one more tick after the last slide.
        // The case's "box" tells which text belongs to it.
        if (c.value("stop").toBool())
            Press();
        else
            test_seam::FireTick(*form.tiWildrix);
        EXPECT_EQ(Boxes(), TBoxes{Box(c.value("box"))});
        EXPECT_FALSE(form.tiWildrix->Enabled());
        EXPECT_FALSE(form.btStart->Enabled());
        EXPECT_EQ(form.btStart->Caption(), "Stop");
    }
}

}  // namespace
