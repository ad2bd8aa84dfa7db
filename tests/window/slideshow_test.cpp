// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QWidget>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;

// The text for a show ended with the button, whether it was running or paused.
const test_seam::TShownBox kStopped =
    InfoBox("Ende der Diashow", "Die Diashow wurde vom Benutzer abgebrochen");
// The end text at level 2, which has only part of the catalogue; level 4 has its own.
const test_seam::TShownBox kLevelShown =
    InfoBox("Ende der Diashow", "Alle Huftierbilder (für diesen Level) wurden angezeigt");
const test_seam::TShownBox kAllShown = InfoBox("Ende der Diashow", "Alle Huftierbilder wurden angezeigt");

// Level 2, in force at the start, shows Hausrind, Dromedar and Trampeltier. Level 4 has the five
// animals, level 3 just Elch and level 1 none. The slide counts in the tests, such as "2 / 3" and
// "1 / 1", follow from these digits.
const std::vector<TAnimalEntry> kHerd{
    {"Hausrind", "Rind", "24"}, {"Elch", "-", "34"}, {"Dromedar", "Kamel", "24"},
    {"Reh", "-", "4"},          {"Trampeltier", "Kamel", "24"},
};

// The tests drive the show by firing the timer themselves: choosing the menu item starts it, each
// tick brings the next slide, and the tick after the last slide ends it. The two Expect methods
// hold the state of the controls that belongs to a running and to an ended show. They and Tick use
// the current window, so StartWindow has to come first.
class SlideshowTest : public WindowTest {
protected:
    SlideshowTest() { WriteCatalogueWithPictures(kHerd); }
    void Tick() { test_seam::FireTick(*Form().tiWildrix); }

    // Players and level are locked because they would change what is being shown. The settings
    // menu itself stays open, as pace and short names may change during a show.
    void ExpectRunning()
    {
        TfWildrix& form = Form();
        EXPECT_EQ(form.btStart->Caption(), "Stop");
        EXPECT_TRUE(form.btStart->Enabled());
        EXPECT_EQ(form.btPause->Caption(), "Pause");
        EXPECT_TRUE(form.btPause->Visible());
        EXPECT_TRUE(form.tiWildrix->Enabled());
        EXPECT_FALSE(form.mSettingsPlayers->Enabled());
        EXPECT_FALSE(form.mSettingsLevel->Enabled());
        EXPECT_TRUE(form.mSettings->Enabled());
    }

    // The button keeps the caption "Stop" but is greyed, while players and level can be chosen
    // again.
    void ExpectEnded()
    {
        TfWildrix& form = Form();
        EXPECT_EQ(form.btStart->Caption(), "Stop");
        EXPECT_FALSE(form.btStart->Enabled());
        EXPECT_FALSE(form.btPause->Visible());
        EXPECT_FALSE(form.tiWildrix->Enabled());
        EXPECT_FALSE(form.stSlide->Visible());
        EXPECT_FALSE(form.edSlide->Visible());
        EXPECT_TRUE(form.mSettingsPlayers->Enabled());
        EXPECT_TRUE(form.mSettingsLevel->Enabled());
    }
};

TEST_F(SlideshowTest, ShowsEveryAnimalOfTheLevelInOrderThenEnds)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    ExpectRunning();
    EXPECT_TRUE(form.stSlide->Visible());
    // No slide is up yet: the first one comes with the first tick, so the labels are visible but
    // empty.
    EXPECT_EQ(form.stSlide->Caption(), "");
    EXPECT_EQ(form.edSlide->Text(), "");
    // Two slides carry the name "Kamel". The show goes by animal and does not merge equal names as
    // the answer list does.
    const std::vector<std::string> names{"Rind", "Kamel", "Kamel"};
    for (int slide = 1; slide <= 3; ++slide) {
        Tick();
        EXPECT_EQ(form.stSlide->Caption(), "DIASHOW: Huftier " + std::to_string(slide) + " / 3");
        EXPECT_EQ(form.edSlide->Text(), names[static_cast<std::size_t>(slide - 1)]);
        EXPECT_TRUE(form.imAnimal->HasPicture());
        EXPECT_EQ(Boxes(), TBoxes{});
    }
    // The end takes a tick of its own, so the third slide stays up for a whole interval before the
    // box appears.
    Tick();
    EXPECT_EQ(Boxes(), TBoxes{kLevelShown});
    ExpectEnded();
    EXPECT_TRUE(form.imAnimal->HasPicture());  // the last picture stays
    // The button is greyed by now, so pressing it must not bring up a second box.
    Press();
    EXPECT_EQ(Boxes(), TBoxes{});
}

TEST_F(SlideshowTest, LevelFourEndsWithItsOwnText)
{
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsLevel4);
    Choose(form.mFileSlideshow);
    // Five ticks show the five animals and the sixth ends the show.
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    EXPECT_EQ(form.edSlide->Text(), "Trampeltier");  // full names at level 4
    Tick();
    EXPECT_EQ(Boxes(), TBoxes{kAllShown});
}

TEST_F(SlideshowTest, EmptyLevelOffersNoSlideshowAndAShowEndedKeepsStopGreyed)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    // Stopped before the first tick, the show still reports that it was broken off.
    Press();
    EXPECT_EQ(Boxes(), TBoxes{kStopped});
    // No animal belongs to level 1, so the menu item is greyed and choosing it must not start the
    // timer.
    Choose(form.mSettingsLevel1);
    EXPECT_FALSE(form.mFileSlideshow->Enabled());
    Choose(form.mFileSlideshow);
    EXPECT_FALSE(form.tiWildrix->Enabled());
    Choose(form.mSettingsLevel2);
    EXPECT_TRUE(form.mFileSlideshow->Enabled());
    // Back at a level with animals, the show is offered again, but the start button stays greyed
    // from the show that ended.
    ExpectEnded();
}

TEST_F(SlideshowTest, StopWhileRunningAndWhilePaused)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    Press();
    EXPECT_EQ(Boxes(), TBoxes{kStopped});
    ExpectEnded();

    // A show that was stopped can be started again, and stopping it while paused ends it the same
    // way.
    Choose(form.mFileSlideshow);
    ExpectRunning();
    Tick();
    form.btPause->Click();
    Press();
    EXPECT_EQ(Boxes(), TBoxes{kStopped});
    ExpectEnded();
}

TEST_F(SlideshowTest, PauseAndResumeGoOnWithTheNextSlideAfterAFullInterval)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    form.btPause->Click();
    EXPECT_EQ(form.btPause->Caption(), "Weiter");
    EXPECT_FALSE(form.tiWildrix->Enabled());
    EXPECT_EQ(form.btStart->Caption(), "Stop");
    EXPECT_TRUE(form.btStart->Enabled());

    // Taken while paused, so the one extra start below comes from resuming: the next slide gets a
    // full interval and not the rest of the old one.
    const int starts = test_seam::CountdownStarts(*form.tiWildrix);
    form.btPause->Click();
    EXPECT_EQ(form.btPause->Caption(), "Pause");
    EXPECT_TRUE(form.tiWildrix->Enabled());
    EXPECT_EQ(test_seam::CountdownStarts(*form.tiWildrix), starts + 1);
    Tick();
    // Resuming goes on with slide 2; it neither repeats slide 1 nor skips one.
    EXPECT_EQ(form.stSlide->Caption(), "DIASHOW: Huftier 2 / 3");
}

TEST_F(SlideshowTest, PaceChangeRestartsARunningShowButNotAPausedOne)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    const int starts = test_seam::CountdownStarts(*form.tiWildrix);
    Choose(form.mSettingsSlideshow4);
    EXPECT_EQ(test_seam::CountdownStarts(*form.tiWildrix), starts + 1);
    form.btPause->Click();
    Choose(form.mSettingsSlideshow1);
    // While paused, the new pace is stored but no countdown begins, or the show would go on
    // without "Weiter" being pressed.
    EXPECT_EQ(test_seam::CountdownStarts(*form.tiWildrix), starts + 1);
    EXPECT_EQ(form.tiWildrix->Interval(), 1000);
    EXPECT_FALSE(form.tiWildrix->Enabled());
}

TEST_F(SlideshowTest, ShortNameToggleChangesTheNextSlideAndTheAnswerList)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    EXPECT_EQ(form.edSlide->Text(), "Rind");
    Choose(form.mSettingsShortNames);
    // The slide already up keeps its name. The answer list changes at once, and the new setting
    // reaches the slides with the next tick.
    EXPECT_EQ(form.edSlide->Text(), "Rind");
    EXPECT_EQ(AnswerList(),
              (std::vector<std::string>{"-Keine Antwort-", "Hausrind", "Dromedar", "Trampeltier"}));
    Tick();
    EXPECT_EQ(form.edSlide->Text(), "Dromedar");
}

TEST_F(SlideshowTest, FailingPictureIsNotReportedAndTheShowGoesOnWithoutThePreviousPhoto)
{
    // The pictures are spoilt before the window starts: one is missing and one is not an image.
    // Hausrind keeps its picture, so there is a photo that could wrongly stay up.
    std::filesystem::remove("pics/Dromedar.jpg");
    folder_.Write("pics/Trampeltier.jpg", "no picture");
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    // Without a picture on the first slide, the checks for its absence below would prove nothing.
    ASSERT_TRUE(form.imAnimal->HasPicture());
    for (const char* slide : {"2 / 3", "3 / 3"}) {  // missing, then broken
        Tick();
        EXPECT_EQ(Boxes(), TBoxes{});
        EXPECT_EQ(form.stSlide->Caption(), std::string("DIASHOW: Huftier ") + slide);
        EXPECT_EQ(form.edSlide->Text(), "Kamel");
        EXPECT_FALSE(form.imAnimal->HasPicture()) << slide;  // not the cow above "Kamel"
        // The description for screen readers must go with the picture, or it would still tell of
        // the previous animal.
        EXPECT_EQ(form.imAnimal->Widget()->accessibleDescription(), "") << slide;
        EXPECT_TRUE(form.tiWildrix->Enabled());
    }
}

TEST_F(SlideshowTest, ChosenAgainStartsOverAtTheRunningTimersNextTick)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    Tick();
    const int starts = test_seam::CountdownStarts(*form.tiWildrix);
    Choose(form.mFileSlideshow);
    // The countdown already running is kept, so the first slide comes at the tick that was due
    // anyway.
    EXPECT_EQ(test_seam::CountdownStarts(*form.tiWildrix), starts);
    ExpectRunning();
    Tick();
    EXPECT_EQ(form.stSlide->Caption(), "DIASHOW: Huftier 1 / 3");
}

TEST_F(SlideshowTest, HelpBoxLetsTheShowGoOnBehindIt)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    // Set up before the help is chosen, because the function runs while the box is open. Its two
    // ticks must bring up slide 2 behind the box.
    test_seam::WhileBoxOpen([&](const test_seam::TShownBox&) {
        Tick();
        Tick();
    });
    Choose(form.mHelpHelp);
    EXPECT_EQ(form.stSlide->Caption(), "DIASHOW: Huftier 2 / 3");
}

TEST_F(SlideshowTest, NeuerQuizEndsARunningShowAndAQuizThenPlaysUndisturbed)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    Choose(form.mFileNew);
    EXPECT_FALSE(form.stSlide->Visible());
    EXPECT_FALSE(form.edSlide->Visible());
    EXPECT_FALSE(form.btPause->Visible());
    EXPECT_EQ(form.btStart->Caption(), "Start");

    Choose(form.mSettingsLevel4);  // five animals now, where the show had three
    Press();
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 5");
    Tick();  // the leftover tick finds no show and stops the timer
    EXPECT_FALSE(form.tiWildrix->Enabled());
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 5");
    // The late tick must not count as a question or change the quiz on show.
    EXPECT_EQ(Probe().Question1(), 1);
    EXPECT_FALSE(form.stSlide->Visible());
    EXPECT_EQ(form.btStart->Caption(), "Antwort");
    EXPECT_EQ(Boxes(), TBoxes{});
}

TEST_F(SlideshowTest, NeuerQuizEndsAPausedShow)
{
    TfWildrix& form = StartWindow();
    Choose(form.mFileSlideshow);
    Tick();
    form.btPause->Click();
    Choose(form.mFileNew);
    EXPECT_FALSE(form.stSlide->Visible());
    EXPECT_FALSE(form.btPause->Visible());
    // Pausing had already stopped the timer, so unlike after a running show no tick is left over.
    EXPECT_FALSE(form.tiWildrix->Enabled());
    Choose(form.mSettingsLevel3);
    Press();
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 1");

    // And a new show starts from its first slide.
    Choose(form.mFileSlideshow);
    ExpectRunning();
    Tick();
    EXPECT_EQ(form.stSlide->Caption(), "DIASHOW: Huftier 1 / 1");
    EXPECT_EQ(form.edSlide->Text(), "Elch");
}

TEST_F(SlideshowTest, ShowDuringAQuizResetsTheQuiz)
{
    TfWildrix& form = StartWindow();
    Press();
    EXPECT_FALSE(form.mSettings->Enabled());
    Choose(form.mFileSlideshow);
    // The menu greyed by the quiz is usable again, and the question's caption and picture are gone
    // before the first slide appears.
    EXPECT_TRUE(form.mSettings->Enabled());
    EXPECT_EQ(form.stQuiz->Caption(), "");
    EXPECT_FALSE(form.imAnimal->HasPicture());
    ExpectRunning();
}

}  // namespace
