// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QWidget>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;
using TNames = std::vector<std::string>;

// Sorting and de-duplication show: short names repeat and are out of order.
const std::vector<TAnimalEntry> kHerd{
    {"Zebra", "-", "124"},        {"Hausesel", "Esel", "234"},  {"Dromedar", "Kamel", "23"},
    {"Elch", "-", "34"},          {"Trampeltier", "Kamel", "234"}, {"Bison", "Rind", "1"},
};

// The digits in an entry are the levels it belongs to, so level 2 holds Zebra, Hausesel, Dromedar
// and Trampeltier. The window starts at level 2 with short names on, and the tests count on that.
// The catalogue is written in the constructor, before a test calls StartWindow.
class SettingsTest : public WindowTest {
protected:
    SettingsTest() { WriteCatalogueWithPictures(kHerd); }
};

TEST_F(SettingsTest, PlayersCommandsSwitchTheSecondPlayerOnAndOffWithoutClearing)
{
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsPlayers2);
    EXPECT_TRUE(form.mSettingsPlayers2->Checked());
    EXPECT_FALSE(form.mSettingsPlayers1->Checked());
    EXPECT_TRUE(form.edName2->Enabled());
    EXPECT_TRUE(form.edScore2->Enabled());
    EXPECT_EQ(Probe().Players(), 2);

    // Filled in while the fields are enabled, to show below that going back to one player greys
    // them but keeps their contents.
    form.edName2->SetText("Ben");
    form.edScore2->SetText("50 %");
    Choose(form.mSettingsPlayers1);
    EXPECT_TRUE(form.mSettingsPlayers1->Checked());
    EXPECT_FALSE(form.mSettingsPlayers2->Checked());
    EXPECT_FALSE(form.edName2->Enabled());
    EXPECT_FALSE(form.edScore2->Enabled());
    EXPECT_EQ(form.edName2->Text(), "Ben");
    EXPECT_EQ(form.edScore2->Text(), "50 %");
    EXPECT_EQ(Probe().Players(), 1);

    // Runs in full when already checked.
    form.edName2->SetEnabled(true);
    Choose(form.mSettingsPlayers1);
    EXPECT_FALSE(form.edName2->Enabled());
}

TEST_F(SettingsTest, EachLevelBuildsItsListAndAnswerList)
{
    TfWildrix& form = StartWindow();
    struct TLevelCase {
        TMenuItem* item;
        char level;
        TNames answers;
    };
    // The order matters. Level 1 comes first with short names, sorted, and last with full names in
    // catalogue order, because level 4 in between has switched short names off. Level 3 has four
    // animals but three names, as Dromedar and Trampeltier are both "Kamel".
    const std::vector<TLevelCase> cases{
        {form.mSettingsLevel1, '1', {"-Keine Antwort-", "Rind", "Zebra"}},
        {form.mSettingsLevel3, '3', {"-Keine Antwort-", "Elch", "Esel", "Kamel"}},
        {form.mSettingsLevel2, '2', {"-Keine Antwort-", "Esel", "Kamel", "Zebra"}},
        {form.mSettingsLevel4, '4', {"-Keine Antwort-", "Zebra", "Hausesel", "Elch", "Trampeltier"}},
        {form.mSettingsLevel1, '1', {"-Keine Antwort-", "Zebra", "Bison"}},  // short names stay off
    };
    for (const TLevelCase& c : cases) {
        // Moves the selection away from the first line, so that index 0 afterwards shows the
        // refill has reset it.
        form.cobAnimals->SetItemIndex(1);
        Choose(c.item);
        EXPECT_EQ(Probe().Level(), c.level);
        EXPECT_EQ(AnswerList(), c.answers) << c.level;
        EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
        for (TMenuItem* item : {form.mSettingsLevel1, form.mSettingsLevel2, form.mSettingsLevel3,
                                form.mSettingsLevel4})
            EXPECT_EQ(item->Checked(), item == c.item);
    }
}

TEST_F(SettingsTest, LevelFourTurnsShortNamesOffUntilChosenAgain)
{
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsLevel4);
    EXPECT_FALSE(form.mSettingsShortNames->Checked());
    EXPECT_FALSE(form.mSettingsShortNames->Enabled());
    // Full names in catalogue order.
    EXPECT_EQ(AnswerList(), (TNames{"-Keine Antwort-", "Zebra", "Hausesel", "Elch", "Trampeltier"}));
    Choose(form.mSettingsShortNames);  // greyed out: nothing happens
    EXPECT_FALSE(form.mSettingsShortNames->Checked());

    // Leaving level 4 makes the item usable again but does not check it, so the list still has
    // full names until the item is chosen.
    Choose(form.mSettingsLevel2);
    EXPECT_TRUE(form.mSettingsShortNames->Enabled());
    EXPECT_FALSE(form.mSettingsShortNames->Checked());
    EXPECT_EQ(AnswerList(), (TNames{"-Keine Antwort-", "Zebra", "Hausesel", "Dromedar", "Trampeltier"}));
    Choose(form.mSettingsShortNames);
    EXPECT_EQ(AnswerList(), (TNames{"-Keine Antwort-", "Esel", "Kamel", "Zebra"}));
}

TEST_F(SettingsTest, ChoosingTheLevelInForceKeepsTheAskedFlags)
{
    TfWildrix& form = StartWindow();
    // The first press asks and the second answers, which leaves one animal marked as asked.
    Press();
    Press();
    EXPECT_EQ(std::count(Probe().Done().begin(), Probe().Done().end(), true), 1);
    form.mSettings->SetEnabled(true);  // the menu is greyed during a quiz
    // Level 2 is already in force, so the list and its flags are left alone. Rebuilding them here
    // would let the animal just asked come up again.
    form.mSettingsLevel2->Click();
    EXPECT_EQ(std::count(Probe().Done().begin(), Probe().Done().end(), true), 1);
    form.mSettingsLevel3->Click();
    // Level 3 also has four animals, so the size alone would not show a new list; the cleared flag
    // does.
    EXPECT_EQ(Probe().Done(), TQuizAnimalsDone(4, false));
}

TEST_F(SettingsTest, ShortNameToggleRefillsTheAnswerListOnly)
{
    TfWildrix& form = StartWindow();
    Press();  // one animal asked
    const TQuizAnimalsDone done = Probe().Done();
    form.cobAnimals->SetItemIndex(2);
    // Clicked directly, because the settings menu above it is greyed while a question is open.
    form.mSettingsShortNames->Click();
    EXPECT_FALSE(form.mSettingsShortNames->Checked());
    EXPECT_EQ(AnswerList(), (TNames{"-Keine Antwort-", "Zebra", "Hausesel", "Dromedar", "Trampeltier"}));
    EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
    // The flags belong to the animals of the level and not to the lines of the answer list, so
    // renaming the lines must not touch them.
    EXPECT_EQ(Probe().Done(), done);
    form.mSettingsShortNames->Click();
    EXPECT_TRUE(form.mSettingsShortNames->Checked());
    EXPECT_EQ(AnswerList(), (TNames{"-Keine Antwort-", "Esel", "Kamel", "Zebra"}));
    EXPECT_EQ(Probe().Done(), done);
    // Four animals stand behind three names, since "Kamel" is listed once for two of them.
    EXPECT_EQ(Probe().LevelAnimals().size(), 4u);
}

TEST_F(SettingsTest, SettingsMenuIsGreyedDuringAQuiz)
{
    TfWildrix& form = StartWindow();
    Press();
    EXPECT_FALSE(form.mSettings->Enabled());
    Choose(form.mFileNew);
    EXPECT_TRUE(form.mSettings->Enabled());
}

TEST_F(SettingsTest, PaceCommandsSetTheIntervalAndRestartOnlyARunningCountdown)
{
    TfWildrix& form = StartWindow();
    TTimer& timer = *form.tiWildrix;
    struct TPace {
        TMenuItem* item;
        int interval;
    };
    // The second pace comes last so that 1500 is in force when the show starts below; choosing it
    // again is then no change.
    const std::vector<TPace> paces{{form.mSettingsSlideshow1, 1000},
                                   {form.mSettingsSlideshow3, 2000},
                                   {form.mSettingsSlideshow4, 3000},
                                   {form.mSettingsSlideshow2, 1500}};
    for (const TPace& pace : paces) {
        Choose(pace.item);
        EXPECT_EQ(timer.Interval(), pace.interval);
        for (const TPace& other : paces)
            EXPECT_EQ(other.item->Checked(), other.item == pace.item);
    }
    EXPECT_EQ(test_seam::CountdownStarts(timer), 0);  // stopped: only the value changed
    EXPECT_FALSE(timer.Enabled());

    Choose(form.mFileSlideshow);
    // Starting the show begins the first countdown. From here the counter tells a restart from a
    // mere change of the interval.
    EXPECT_EQ(test_seam::CountdownStarts(timer), 1);
    Choose(form.mSettingsSlideshow2);  // the pace in force: the rhythm stays
    EXPECT_EQ(test_seam::CountdownStarts(timer), 1);
    // A different pace during the show begins a new countdown, so the new interval counts from the
    // moment of the choice.
    Choose(form.mSettingsSlideshow4);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 2);
    EXPECT_EQ(timer.Interval(), 3000);
    EXPECT_TRUE(timer.Enabled());
}

TEST_F(SettingsTest, HelpAndAboutShowTheirTexts)
{
    TfWildrix& form = StartWindow();
    Choose(form.mHelpHelp);
    Choose(form.mHelpAbout);
    // The boxes are compared as a list, so their order and number count as well as their wording.
    EXPECT_EQ(Boxes(),
              (TBoxes{InfoBox("\"Wildrix\" Hilfe",
                              "Anzahl der Spieler und Level wählen. Mit \"Start\" resp. \"Frage\" "
                              "wird das Huftier angezeigt. Seinen Namen auswählen und \"Antwort\" "
                              "drücken. Huftier-Kurznamen gelten nicht für Level 4. \"Neuer Quiz\" "
                              "macht die Einstellungen wieder verfügbar."),
                      InfoBox("Über \"Wildrix\"",
                              "Wildrix für 1 oder 2 Spieler.\r\n\r\nVersion 1.0, Juni 2020")}));
}

TEST_F(SettingsTest, VerlassenClosesTheWindow)
{
    TfWildrix& form = StartWindow();
    // Shown first, or the window would be invisible at the end without having been closed.
    form.Show();
    Choose(form.mFileExit);
    EXPECT_TRUE(form.Closed());
    EXPECT_FALSE(form.Window()->isVisible());
}

}  // namespace
