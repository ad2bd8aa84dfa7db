// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/random_draw.h"
#include "window/score_text.h"
#include "window/wildrix_routines.h"
#include "window_fixture.h"

#include <QTest>

#include <filesystem>
#include <set>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;

// Tests compare the whole list of boxes with this one, so a second box or a missing one fails as
// well.
const test_seam::TShownBox kQuizEnd =
    InfoBox("Ende dieses Quizes", "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden");

// Names run from "Tier 0" to count - 1, so Herd(3) ends with "Tier 2". Each character of levels is
// a level the animals belong to: "12" puts them on levels 1 and 2. The default is the level on
// which the window starts.
std::vector<TAnimalEntry> Herd(int count, const std::string& levels = "2")
{
    std::vector<TAnimalEntry> herd;
    for (int i = 0; i < count; ++i)
        herd.push_back({"Tier " + std::to_string(i), "-", levels});
    return herd;
}

class QuizTest : public WindowTest {
protected:
    // The name as the answer list shows it, which is the short name while short names are in
    // force. Animal() is an index into LevelAnimals(), so both must be read for the same question.
    std::string Expected() { return AnimalName(Probe().LevelAnimals(), Probe().Animal()); }
    // The entry's full name, which tells animals apart even where they share a short name.
    std::string AskedName() { return std::string(Probe().LevelAnimals()[Probe().Animal()].Name.Text()); }
    void AnswerRight() { SelectAnswer(Expected()); }
};

TEST_F(QuizTest, OnePlayerIsAskedEveryAnimalOnceThenTheQuizEnds)
{
    // Every animal takes two presses, one to ask and one to judge, so the loop presses 40 times.
    WriteCatalogueWithPictures(Herd(20));
    TfWildrix& form = StartWindow();
    std::set<std::string> asked;
    for (int question = 1; question <= 20; ++question) {
        Press();
        ASSERT_EQ(form.btStart->Caption(), "Antwort");
        EXPECT_FALSE(form.mSettings->Enabled());
        EXPECT_TRUE(form.imAnimal->HasPicture());
        EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier " + std::to_string(question) + " / 20");
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(asked.insert(AskedName()).second) << AskedName() << " asked twice";
        EXPECT_EQ(form.edAnswer->Text(), "");
        EXPECT_EQ(form.edAnswer2->Text(), "");
        // Every fourth answer is right. The choice is made anew each time because the list keeps
        // the last one.
        if (question % 4 == 0)
            AnswerRight();
        else
            SelectAnswer("-Keine Antwort-");
        Press();
        // The integer division counts the right answers so far: 1 of 5 after question 5, and 5 of
        // 20, or 25 %, at the end.
        EXPECT_EQ(form.edScore1->Text(), ScoreText(question / 4, question));
        // The last judgement also ends the quiz, so its caption and box differ and are checked
        // after the loop.
        if (question < 20) {
            EXPECT_EQ(form.btStart->Caption(), "Frage");
            EXPECT_EQ(Boxes(), TBoxes{});
        }
    }
    EXPECT_EQ(asked.size(), 20u);
    EXPECT_EQ(Boxes(), TBoxes{kQuizEnd});
    EXPECT_EQ(form.edScore1->Text(), "25 %");
    EXPECT_EQ(form.btStart->Caption(), "Start");
    // The caption is back to "Start", but the button stays grey until a new quiz is chosen from
    // the menu.
    EXPECT_FALSE(form.btStart->Enabled());
    EXPECT_TRUE(form.mSettings->Enabled());

    Choose(form.mFileNew);  // and everything can be asked again
    EXPECT_TRUE(form.btStart->Enabled());
    Press();
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 20");
    EXPECT_EQ(form.edScore1->Text(), "");
}

TEST_F(QuizTest, VerdictsAreColouredAndAWrongOneShowsTheRightName)
{
    WriteCatalogueWithPictures(Herd(3));
    TfWildrix& form = StartWindow();
    Press();
    Press();  // "-Keine Antwort-" is still selected
    EXPECT_EQ(form.edAnswer->Text(), "Diese Antwort ist falsch!");
    EXPECT_EQ(form.edAnswer->FontColor(), clRed);
    // Expected() still names the judged animal here, because the next one is drawn at the next
    // press.
    EXPECT_EQ(form.edAnswer2->Text(), "Richtig: " + Expected());
    EXPECT_EQ(form.edScore1->Text(), "0 %");

    Press();
    // Asking the next animal wipes the verdict text but not its colour, so the colour alone says
    // nothing about the current question.
    EXPECT_EQ(form.edAnswer->Text(), "");
    EXPECT_EQ(form.edAnswer->FontColor(), clRed);  // the colour stays until the next verdict
    EXPECT_EQ(form.cobAnimals->ItemIndex(), 0);
    AnswerRight();
    Press();
    EXPECT_EQ(form.edAnswer->Text(), "Diese Antwort ist richtig!");
    EXPECT_EQ(form.edAnswer->FontColor(), clLime);
    EXPECT_EQ(form.edAnswer2->Text(), "");
    // One right of two asked.
    EXPECT_EQ(form.edScore1->Text(), "50 %");

    Press();
    EXPECT_NE(form.cobAnimals->ItemIndex(), 0);  // the last choice stays selected
}

TEST_F(QuizTest, DoubleClickOnAntwortJudgesOnceAndLeavesTheVerdictInView)
{
    WriteCatalogueWithPictures(Herd(3));
    TfWildrix& form = StartWindow();
    form.Show();
    Press();
    ASSERT_EQ(form.btStart->Caption(), "Antwort");
    // The events go to the Qt widget itself, since a double click cannot be told from two presses
    // at the level of Click().
    QWidget* button = form.btStart->Widget();
    const QPoint centre = button->rect().center();
    // What the windowing system delivers for a double click.
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    // By default a Qt widget treats the double-click event as another press, so the release after
    // it would press the button again, ask the next animal and wipe the verdict.
    QTest::mouseDClick(button, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    EXPECT_EQ(form.btStart->Caption(), "Frage");
    EXPECT_EQ(form.edAnswer->Text(), "Diese Antwort ist falsch!");
    EXPECT_EQ(Probe().Question1(), 1);

    // The delay of 1000 ms sets this click apart from the double click before it.
    QTest::mouseClick(button, Qt::LeftButton, {}, centre, 1000);
    EXPECT_EQ(form.btStart->Caption(), "Antwort");  // a single click still presses
}

TEST_F(QuizTest, ShortNamesAreTheAnswersWhileInForce)
{
    WriteCatalogueWithPictures({{"Dromedar", "Kamel", "2"}, {"Trampeltier", "Kamel", "2"}});
    TfWildrix& form = StartWindow();
    // Short names are in force without any choice in the menu, and two animals with the same short
    // name give one entry.
    EXPECT_EQ(AnswerList(), (std::vector<std::string>{"-Keine Antwort-", "Kamel"}));
    Press();
    Press();
    EXPECT_EQ(form.edAnswer2->Text(), "Richtig: Kamel");
    Press();
    // Right for whichever of the two animals is drawn, so the test does not depend on the draw.
    SelectAnswer("Kamel");
    Press();
    EXPECT_EQ(form.edAnswer->Text(), "Diese Antwort ist richtig!");
    EXPECT_EQ(form.edScore1->Text(), "50 %");
    EXPECT_EQ(Boxes(), TBoxes{kQuizEnd});
}

TEST_F(QuizTest, TwoPlayersAlternateAndTheLastAnimalOfAnOddLevelIsNeverAsked)
{
    // With two players the count is rounded down to an even number so that both get the same
    // number of questions: 7 animals give 6, and "Tier 6" is left out.
    WriteCatalogueWithPictures(Herd(7));
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsPlayers2);
    std::set<std::string> asked;
    for (int question = 1; question <= 6; ++question) {
        // Odd questions go to player 1, even ones to player 2.
        const bool playerOne = question % 2 == 1;
        Press();
        EXPECT_EQ(form.edName1->Color(), playerOne ? clAqua : clDefault);
        EXPECT_EQ(form.edName2->Color(), playerOne ? clDefault : clAqua);
        EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier " + std::to_string(question) + " / 6");
        asked.insert(AskedName());
        // For player 2 the list still holds player 1's last answer. No animal is asked twice and
        // the names differ, so that answer is wrong.
        if (playerOne)
            AnswerRight();  // player 1 is always right, player 2 never
        Press();
        // A player who has not been asked has an empty score, not "0 %".
        if (question == 1) {
            EXPECT_EQ(form.edScore2->Text(), "");  // player 2 was not asked yet
        }
    }
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked.count("Tier 6"), 0u);
    // Six questions, three for each player: 3 of 3 right is 100 %, 0 of 3 is 0 %.
    EXPECT_EQ(Probe().Question1(), 3);
    EXPECT_EQ(Probe().Question2(), 3);
    EXPECT_EQ(form.edScore1->Text(), "100 %");
    EXPECT_EQ(form.edScore2->Text(), "0 %");
    EXPECT_EQ(Boxes(), TBoxes{kQuizEnd});
    EXPECT_FALSE(form.btStart->Enabled());
}

TEST_F(QuizTest, TwoPlayersOverOneAnimalAskPlayerOneOnly)
{
    WriteCatalogueWithPictures(Herd(1));
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsPlayers2);
    Press();
    // One animal rounded down to an even number gives 0, yet the animal is still asked.
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 0");
    AnswerRight();
    Press();
    // The judgement passes the turn to player 2 even though no animal is left to ask.
    EXPECT_EQ(form.edName2->Color(), clAqua);
    EXPECT_EQ(form.edScore1->Text(), "100 %");
    EXPECT_EQ(form.edScore2->Text(), "");
    EXPECT_EQ(Boxes(), TBoxes{kQuizEnd});
    EXPECT_FALSE(form.btStart->Enabled());
}

TEST_F(QuizTest, EmptyLevelOffersNeitherQuizNorSlideshowUntilALevelHasAnimals)
{
    // The animals are on level 1 while the window starts on level 2, so the current level is
    // empty.
    WriteCatalogueWithPictures(Herd(3, "1"));
    TfWildrix& form = StartWindow();
    EXPECT_EQ(AnswerList(), std::vector<std::string>{"-Keine Antwort-"});
    // The button and the slideshow command go grey together, while the caption stays "Start"
    // either way.
    auto expectOffered = [&](bool offered) {
        EXPECT_EQ(form.btStart->Enabled(), offered);
        EXPECT_EQ(form.mFileSlideshow->Enabled(), offered);
        EXPECT_EQ(form.btStart->Caption(), "Start");
    };
    expectOffered(false);
    // A new quiz must not enable the button while the level is still empty.
    Choose(form.mFileNew);
    expectOffered(false);
    Choose(form.mSettingsLevel1);
    expectOffered(true);
    Choose(form.mSettingsLevel2);
    expectOffered(false);
    Choose(form.mSettingsLevel1);
    Press();
    EXPECT_EQ(form.stQuiz->Caption(), "QUIZ: Huftier 1 / 3");
    EXPECT_EQ(Boxes(), TBoxes{});
}

TEST_F(QuizTest, LevelChangeAfterTheQuizEndedLeavesStartToNeuerQuiz)
{
    // One animal on levels 1 and 2, so the two presses below finish the quiz and level 3 is empty.
    WriteCatalogueWithPictures(Herd(1, "12"));
    TfWildrix& form = StartWindow();
    Press();
    Press();
    EXPECT_EQ(Boxes(), TBoxes{kQuizEnd});
    // An empty level and one with an animal are both tried: neither choice of level starts a new
    // quiz.
    for (TMenuItem* level : {form.mSettingsLevel3, form.mSettingsLevel1}) {
        Choose(level);
        EXPECT_FALSE(form.btStart->Enabled());
    }
    // The slideshow depends on the animals of the current level, not on the ended quiz.
    EXPECT_TRUE(form.mFileSlideshow->Enabled());
    Choose(form.mFileNew);
    EXPECT_TRUE(form.btStart->Enabled());
}

// A name that leads out of pics/ shows no photo, though a file lies where
// the name leads: neither the quiz nor the slideshow opens it.
TEST_F(QuizTest, APictureNamedOutOfPicsIsNeverShown)
{
    // The only animal on level 2, so the draw cannot pick another. "Elch" is on level 1 and just
    // makes the pics folder exist.
    WriteCatalogue({{"../Geheim", "-", "2"}, {"Elch", "-", "1"}});
    WritePicture("Elch");        // pics/ exists, so the path below resolves
    WritePicture("../Geheim");   // the secret photo beside huftiere.dat
    ASSERT_TRUE(std::filesystem::exists("pics/../Geheim.jpg"));
    // The refusal reads like the message for a missing picture, although the file is there.
    const TBoxes refused{ErrorBox("Unable to open file \"./pics/../Geheim.jpg\"")};
    TfWildrix& form = StartWindow();
    Press();
    EXPECT_EQ(Boxes(), refused);
    EXPECT_FALSE(form.imAnimal->HasPicture());
    EXPECT_EQ(form.btStart->Caption(), "Start");

    Choose(form.mFileNew);
    Choose(form.mFileSlideshow);
    ASSERT_EQ(form.btStart->Caption(), "Stop");
    test_seam::FireTick(*form.tiWildrix);  // a slide that fails says nothing
    // The name of the slide is shown even when its picture is not.
    EXPECT_EQ(form.edSlide->Text(), "../Geheim");
    EXPECT_FALSE(form.imAnimal->HasPicture());
}

// One quiz played to its end, answering right, with one animal's picture
// missing. The draw is random; `Play` picks the first seed for which the
// failing animal comes up at the wanted question.
class QuizWithMissingPicture : public QuizTest {
protected:
    // One press of the main button: its caption before and after, the quiz label after it, and the
    // boxes that came up.
    struct TPress {
        std::string captionBefore, captionAfter, label;
        TBoxes boxes;
    };

    // failAt counts from 1. On return, presses holds the run that matched, and the form is the one
    // that run was played on, so the tests can go on to read both.
    void Play(int animals, int failAt, int players = 1)
    {
        WriteCatalogue(Herd(animals));
        // The loop starts at 1, so "Tier 0" is the one animal that always fails.
        for (int i = 1; i < animals; ++i)
            WritePicture("Tier " + std::to_string(i));  // "Tier 0" has none
        for (std::uint32_t seed = 1; seed < 500; ++seed) {
            StartWindow();
            if (players == 2)
                Choose(Form().mSettingsPlayers2);
            // Seeded after the window is started and set up, so that the play begins at the seed's
            // first draw and a seed gives the same order every time.
            Randomize(seed);
            // Drops the presses of the seed tried before.
            presses.clear();
            PlayOut();
            if (FailedAtQuestion() == failAt)
                return;
        }
        FAIL() << "no seed fails at question " << failAt;
    }

    void PlayOut()
    {
        // The button goes grey when the quiz ends. The limit stops a quiz that never does; 8
        // animals with one failure take 15 presses.
        for (int press = 0; press < 100 && Form().btStart->Enabled(); ++press) {
            TPress p{Form().btStart->Caption(), "", "", {}};
            Press();
            p.captionAfter = Form().btStart->Caption();
            p.label = Form().stQuiz->Caption();
            p.boxes = Boxes();
            // A question is open, so the right answer is set now for the next press to judge.
            if (p.captionAfter == "Antwort")
                AnswerRight();
            presses.push_back(p);
        }
    }

    // The number of questions shown before the failure, plus one.
    int FailedAtQuestion() const
    {
        // A question counts as shown when the press leaves "Antwort". With three such presses
        // before the error box the result is 4; without any error it is 0, which no failAt
        // matches.
        int shown = 0;
        for (const TPress& p : presses) {
            if (!p.boxes.empty() && p.boxes[0].kind == test_seam::TShownBox::TKind::Error)
                return shown + 1;
            shown += p.captionAfter == "Antwort";
        }
        return 0;
    }

    std::vector<TPress> presses;
};

const test_seam::TShownBox kMissingTier0 = ErrorBox("Unable to open file \"./pics/Tier 0.jpg\"");

TEST_F(QuizWithMissingPicture, FailureInTheMiddleIsNotCountedAndTheQuizGoesOn)
{
    // The animal that fails is used up: it is not drawn again, and seven questions remain.
    Play(8, /*failAt=*/4);
    std::vector<std::string> labels;
    for (const TPress& p : presses) {
        if (p.captionAfter == "Antwort")
            labels.push_back(p.label);
        // The press that fails asks nothing: the label stays at question 3 and the button offers
        // the next question.
        if (p.boxes == TBoxes{kMissingTier0}) {
            EXPECT_EQ(p.captionAfter, "Frage");
            EXPECT_EQ(p.label, "QUIZ: Huftier 3 / 8");
        }
    }
    // The numbers run from 1 to 7 without a gap, while the total stays at 8.
    ASSERT_EQ(labels.size(), 7u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], "QUIZ: Huftier " + std::to_string(i + 1) + " / 8");
    EXPECT_EQ(Probe().Question1(), 7);
    EXPECT_EQ(Form().edScore1->Text(), "100 %");  // seven right of seven shown
    // With no animal left the quiz ends after the last judgement.
    EXPECT_EQ(presses.back().captionBefore, "Antwort");
    EXPECT_EQ(presses.back().boxes, TBoxes{kQuizEnd});
    EXPECT_FALSE(Form().btStart->Enabled());
}

TEST_F(QuizWithMissingPicture, FailureOnTheFirstQuestionLeavesStartForTheSamePlayer)
{
    // The failure comes before any question, so the quiz has not begun: the caption is still
    // "Start" and the label is empty.
    Play(4, /*failAt=*/1, /*players=*/2);
    const TPress& failed = presses.front();
    EXPECT_EQ(failed.boxes, TBoxes{kMissingTier0});
    EXPECT_EQ(failed.captionAfter, "Start");
    EXPECT_EQ(failed.label, "");
    // The next press starts again and asks player 1.
    EXPECT_EQ(presses[1].label, "QUIZ: Huftier 1 / 4");
    // Three of the four animals are left and go to players 1, 2 and 1.
    EXPECT_EQ(Probe().Question1(), 2);
    EXPECT_EQ(Probe().Question2(), 1);
    EXPECT_EQ(Form().edScore1->Text(), "100 %");
    EXPECT_EQ(Form().edScore2->Text(), "100 %");
    EXPECT_EQ(presses.back().boxes, TBoxes{kQuizEnd});
}

TEST_F(QuizWithMissingPicture, FailureOnTheLastQuestionEndsTheQuizAtTheNextPress)
{
    Play(3, /*failAt=*/3);
    // Keeps the unsigned size() - 2 below from wrapping around.
    ASSERT_GE(presses.size(), 2u);
    // The last press but one tried the third animal. No judgement follows a failed question, so it
    // takes one more press to find that nothing is left and end the quiz.
    const TPress& failed = presses[presses.size() - 2];
    EXPECT_EQ(failed.boxes, TBoxes{kMissingTier0});
    EXPECT_EQ(failed.captionAfter, "Frage");
    EXPECT_EQ(failed.label, "QUIZ: Huftier 2 / 3");
    EXPECT_EQ(presses.back().boxes, TBoxes{kQuizEnd});
    EXPECT_EQ(Probe().Question1(), 2);
    EXPECT_EQ(Form().edScore1->Text(), "100 %");
    EXPECT_FALSE(Form().btStart->Enabled());
}

}  // namespace
