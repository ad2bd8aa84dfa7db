// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;

// Six animals chosen so that level 2 both filters and merges. Five carry a 2 among their levels;
// Elch has only 3 and drops out. Zebra's short name "-" falls back to the full name, and Dromedar
// and Trampeltier share "Kamel", so five level animals give four names to choose from.
const std::vector<TAnimalEntry> kHerd{
    {"Zebra", "-", "24"},    {"Hausesel", "Esel", "12"}, {"Dromedar", "Kamel", "234"},
    {"Elch", "-", "3"},      {"Trampeltier", "Kamel", "24"}, {"\xC3\x84lpler-Ziege", "Ziege", "24"},
};

TEST_F(WindowTest, StartsAtLevelTwoWithSortedShortNamesAndNoAnswerSelected)
{
    // FormCreate loads the catalogue while the window starts, so the files must be in place before
    // StartWindow.
    WriteCatalogueWithPictures(kHerd);
    TfWildrix& form = StartWindow();
    EXPECT_EQ(Boxes(), TBoxes{});
    // Entry 0 stands for no answer; the sorted short names follow, with Kamel listed once for its
    // two animals.
    EXPECT_EQ(AnswerList(), (std::vector<std::string>{"-Keine Antwort-", "Esel", "Kamel", "Zebra",
                                                      "Ziege"}));
    EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
    EXPECT_EQ(form.cobAnimals->Text(), "-Keine Antwort-");

    const TfWildrixProbe probe = Probe();
    EXPECT_EQ(probe.AllAnimals().size(), kHerd.size());
    EXPECT_EQ(probe.LevelAnimals().size(), 5u);
    EXPECT_EQ(probe.Done(), TQuizAnimalsDone(5, false));
    EXPECT_EQ(probe.Players(), 1);
    EXPECT_EQ(probe.Level(), '2');
    // The count stays 0 until StartQuiz or a slideshow sets it from the level list.
    EXPECT_EQ(probe.Questions(), 0);

    EXPECT_EQ(form.stQuiz->Caption(), "");
    EXPECT_EQ(form.btStart->Caption(), "Start");
    EXPECT_TRUE(form.btStart->Enabled());
    EXPECT_FALSE(form.btPause->Visible());
    EXPECT_FALSE(form.imAnimal->HasPicture());
    // The colour is state, not decoration: PlayerOnesTurn compares it with clAqua.
    EXPECT_EQ(form.edName1->Color(), clAqua);
    EXPECT_EQ(form.edName2->Color(), clDefault);
    EXPECT_FALSE(form.edName2->Enabled());
    EXPECT_FALSE(form.edScore2->Enabled());
    EXPECT_FALSE(form.stSlide->Visible());
    EXPECT_FALSE(form.edSlide->Visible());
    EXPECT_FALSE(form.tiWildrix->Enabled());
    EXPECT_EQ(form.tiWildrix->Interval(), 1500);
}

TEST_F(WindowTest, ControlsSitWhereTheWindowPutsThem)
{
    WriteCatalogueWithPictures(kHerd);
    TfWildrix& form = StartWindow();
    struct TPlace {
        TControl* control;
        int left, top, width, height;
    };
    // The right column spans x 424 to 712: a control 288 wide ends there, and so do edScore1 (624
    // + 88) and btStart (618 + 94).
    const std::vector<TPlace> places{
        {form.imAnimal, 10, 10, 400, 400},   {form.stQuiz, 424, 10, 288, 21},
        {form.edName1, 424, 56, 188, 31},    {form.edScore1, 624, 56, 88, 31},
        {form.edName2, 424, 96, 188, 31},    {form.edScore2, 624, 96, 88, 31},
        {form.cobAnimals, 424, 152, 288, 31}, {form.edAnswer, 424, 200, 288, 31},
        {form.edAnswer2, 424, 240, 288, 31}, {form.stSlide, 424, 304, 288, 21},
        {form.edSlide, 424, 336, 288, 31},   {form.btPause, 512, 379, 94, 31},
        {form.btStart, 618, 379, 94, 31},
    };
    for (const TPlace& p : places) {
        const QRect r = p.control->Widget()->geometry();
        EXPECT_EQ(std::tie(p.left, p.top, p.width, p.height),
                  std::make_tuple(r.x(), r.y(), r.width(), r.height()))
            << p.control->Widget()->metaObject()->className();
        EXPECT_EQ(p.control->Widget()->font().pixelSize(), 17);
    }
    QWidget* window = form.Window();
    form.Show();
    // The height takes in the menu bar: 446 less the 421 of the central widget leaves 25 pixels
    // for it.
    EXPECT_EQ(window->size(), QSize(723, 446));
    EXPECT_EQ(static_cast<QMainWindow*>(window)->centralWidget()->height(), 421);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowTitle(), "Wildrix");
}

TEST_F(WindowTest, MenuComesUpAsTheResourceHasIt)
{
    WriteCatalogueWithPictures(kHerd);
    TfWildrix& form = StartWindow();
    struct TItem {
        TMenuItem* item;
        const char* caption;
        bool checked;
    };
    // The four checked items agree with the state after start-up: one player, level 2, short names
    // and a pace of 1500 ms.
    const std::vector<TItem> items{
        {form.mFile, "Datei", false},
        {form.mFileNew, "Neuer Quiz", false},
        {form.mFileSlideshow, "Huftier-Diashow", false},
        {form.mFileExit, "Verlassen", false},
        {form.mSettings, "Einstellungen", false},
        {form.mSettingsPlayers, "Spieler", false},
        {form.mSettingsPlayers1, "1 Spieler", true},
        {form.mSettingsPlayers2, "2 Spieler", false},
        {form.mSettingsLevel, "Schwierigkeit", false},
        {form.mSettingsLevel1, "Level 1", false},
        {form.mSettingsLevel2, "Level 2", true},
        {form.mSettingsLevel3, "Level 3", false},
        {form.mSettingsLevel4, "Level 4", false},
        {form.mSettingsShortNames, "Huftier-Kurznamen", true},
        {form.MenuItem1, "-", false},
        {form.mSettingsSlideshow, "Diashow", false},
        {form.mSettingsSlideshow1, "1,0 sec", false},
        {form.mSettingsSlideshow2, "1,5 sec", true},
        {form.mSettingsSlideshow3, "2,0 sec", false},
        {form.mSettingsSlideshow4, "3,0 sec", false},
        {form.mHelp, "Hilfe", false},
        {form.mHelpHelp, "Hilfe", false},
        {form.mHelpAbout, "Über", false},
    };
    for (const TItem& i : items) {
        EXPECT_EQ(i.item->Caption(), i.caption);
        EXPECT_EQ(i.item->Checked(), i.checked) << i.caption;
        EXPECT_TRUE(i.item->Enabled()) << i.caption;
    }
}

TEST_F(WindowTest, ReadOnlyCatalogueStarts)
{
    WriteCatalogueWithPictures(kHerd);
    // These permissions replace the old ones, so opening the file for writing as well would fail
    // for an ordinary user.
    std::filesystem::permissions("huftiere.dat", std::filesystem::perms::owner_read);
    StartWindow();
    EXPECT_EQ(Boxes(), TBoxes{});
    EXPECT_EQ(Probe().LevelAnimals().size(), 5u);
}

// Without a catalogue LoadAnimals fails inside FormCreate, and the steps after it do not run. That
// explains the values below: no players, level '\0', an empty answer list, and the caption "QUIZ",
// which mFileNewClick would have cleared.
TEST_F(WindowTest, MissingCatalogueShowsTheErrorThenAWindowWithNothingToPlay)
{
    TfWildrix& form = StartWindow();
    EXPECT_EQ(Boxes(), TBoxes{ErrorBox("File not found")});
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ");
    EXPECT_EQ(form.btStart->Caption(), "Start");
    EXPECT_EQ(form.cobAnimals->Count(), 0);
    EXPECT_EQ(form.cobAnimals->ItemIndex(), -1);
    EXPECT_EQ(Probe().Players(), 0);
    EXPECT_EQ(Probe().Level(), '\0');

    // A quiz or a show of no animals would end at once: neither is offered.
    for (TMenuItem* item : {form.mSettingsLevel3, form.mFileNew}) {
        // Level 3 reaches FollowLevelList with startIdle false, since "Start" is already grey;
        // bStartAwaitsAnimals still makes it check the list. Neuer Quiz passes true. Both find the
        // list empty.
        Choose(item);
        EXPECT_FALSE(form.btStart->Enabled());
        EXPECT_FALSE(form.mFileSlideshow->Enabled());
    }
    EXPECT_TRUE(form.mSettings->Enabled());
    // Boxes() empties the record, so this sees only boxes raised since the first call.
    EXPECT_EQ(Boxes(), TBoxes{});
}

TEST_F(WindowTest, MissingCatalogueBoxSpeaksInTheWindowsFontAndEscapeGoesOn)
{
    std::string text;
    int pixelSize = 0;
    // It has to exist before StartWindow, which does not return until the box opened during
    // start-up is closed.
    TRealBox realBox([&](QMessageBox& box) {
        text = box.text().toStdString();
        pixelSize = box.font().pixelSize();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    TfWildrix& form = StartWindow();
    // If no box came up, text and pixelSize would still hold their initial values, so the test
    // stops here.
    ASSERT_TRUE(realBox.Answered());
    EXPECT_EQ(text, "File not found");
    EXPECT_EQ(pixelSize, 17);
    EXPECT_FALSE(form.Closed());
}

TEST_F(WindowTest, PartlyReadCatalogueKeepsItsRecordsForALaterLevel)
{
    // A short trailing record is ignored, not an error: the catalogue loads.
    folder_.Write("huftiere.dat", CatalogueBytes(kHerd) + "abc");
    // No pictures are written: start-up loads none, so their absence raises no box.
    StartWindow();
    EXPECT_EQ(Boxes(), TBoxes{});
    EXPECT_EQ(Probe().AllAnimals().size(), kHerd.size());
}

TEST_F(WindowTest, NeuerQuizKeepsNamesAndColoursAndClearsTheRest)
{
    WriteCatalogueWithPictures(kHerd);
    TfWildrix& form = StartWindow();
    form.edName1->SetText("Anna");
    // Aqua moves to player two, as after player one's answer. Neuer Quiz leaves the colours alone;
    // StartQuiz resets them.
    form.edName1->SetColor(clDefault);
    form.edName2->SetColor(clAqua);
    form.stQuiz->SetCaption("QUIZ: Huftier 3 / 5");
    form.edScore1->SetText("50 %");
    form.edAnswer->SetText("Diese Antwort ist falsch!");
    form.edAnswer2->SetText("Richtig: Esel");
    form.cobAnimals->SetItemIndex(2);
    form.imAnimal->LoadFromFile("pics/Zebra.jpg");
    // StartQuiz locks the settings for the length of a quiz, and JudgeAnswer leaves "Frage"
    // between questions.
    form.mSettings->SetEnabled(false);
    form.btStart->SetCaption("Frage");

    Choose(form.mFileNew);
    EXPECT_EQ(form.edName1->Text(), "Anna");
    EXPECT_EQ(form.edName1->Color(), clDefault);
    EXPECT_EQ(form.edName2->Color(), clAqua);
    for (TEdit* edit : {form.edScore1, form.edScore2, form.edAnswer, form.edAnswer2})
        EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(form.stQuiz->Caption(), "");
    EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
    EXPECT_FALSE(form.imAnimal->HasPicture());
    EXPECT_TRUE(form.mSettings->Enabled());
    // The caption decides what btStartClick does next, so it must be back at "Start" for a new
    // quiz to begin.
    EXPECT_EQ(form.btStart->Caption(), "Start");
    EXPECT_TRUE(form.btStart->Enabled());
}

}  // namespace
