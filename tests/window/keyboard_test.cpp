// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spoken_notice.h"
#include "window/wildrix_routines.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

namespace {

using TBoxes = std::vector<test_seam::TShownBox>;

// Qt's update handler is a plain function pointer that cannot carry captured state, hence a
// global. The objects are only compared, never used through these pointers.
std::vector<QObject*> gTextUpdates;

// While this is installed it replaces the previous handler and passes nothing on to it. Only the
// three kinds of text change are kept, so focus or name events cannot satisfy the test.
void RecordTextUpdate(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
        type == QAccessible::TextUpdated)
        gTextUpdates.push_back(event->object());
}

class KeyboardTest : public WindowTest {
protected:
    KeyboardTest()
    {
        // The catalogue is written in the constructor so that it is there before a test starts the
        // window. The tests expect the second entry as the animal's name, as in "Rind", or the
        // first where the second is "-", as in "Zebra".
        WriteCatalogueWithPictures({{"Hausrind", "Rind", "2"}, {"Dromedar", "Kamel", "2"},
                                    {"Zebra", "-", "2"}});
    }

    // Activating the window and handling the pending events gives one of its widgets the focus,
    // which Key depends on.
    TfWildrix& Open()
    {
        TfWildrix& form = StartWindow();
        form.Show();
        QApplication::setActiveWindow(form.Window());
        QApplication::processEvents();
        return form;
    }

    // The key goes to whichever widget has the focus at that moment, as a real one would, so a
    // test sees the effect of focus moves. Some widget must have it.
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // On Linux a list's name is the label it is labelled by.
    std::string Name(TControl* control)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control->Widget());
        if (a->role() == QAccessible::ComboBox) {
            // Each relation is a pair of the related interface and the kind of relation, so the
            // first label's own name is what is read. A list without a label gives an empty
            // string, which then fails the comparison.
            const auto labels = a->relations(QAccessible::Label);
            return labels.isEmpty() ? "" : labels.front().first->text(QAccessible::Name).toStdString();
        }
        return a->text(QAccessible::Name).toStdString();
    }
    std::string Description(TControl* control)
    {
        return QAccessible::queryAccessibleInterface(control->Widget())
            ->text(QAccessible::Description)
            .toStdString();
    }
};

TEST_F(KeyboardTest, EveryControlHasAGermanNameForAScreenReader)
{
    TfWildrix& form = Open();
    const std::vector<std::pair<TControl*, std::string>> names{
        {form.imAnimal, "Huftierbild"},        {form.edName1, "Name Spieler 1"},
        {form.edScore1, "Punkte Spieler 1"},   {form.edName2, "Name Spieler 2"},
        {form.edScore2, "Punkte Spieler 2"},   {form.cobAnimals, "Antwortliste"},
        {form.edAnswer, "Bewertung"},          {form.edAnswer2, "Richtige Antwort"},
        {form.edSlide, "Name im Diashow-Bild"}, {form.btStart, "Start"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(Name(control), name);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.imAnimal->Widget())->role(),
              QAccessible::Graphic);
    EXPECT_EQ(Description(form.stQuiz), "Quizstand");
    // The action's text must equal the caption exactly, so that no shortcut mark or other addition
    // slips into what is read out.
    for (TMenuItem* item : {form.mFileNew, form.mSettingsLevel2, form.mHelpAbout})
        EXPECT_EQ(item->Action()->text().toStdString(), item->Caption());
}

TEST_F(KeyboardTest, PictureDescriptionHidesTheAnswerInTheQuizAndNamesTheSlide)
{
    TfWildrix& form = Open();
    Choose(form.mFileSlideshow);
    // The tick is fired by hand to bring up the first slide without waiting for the timer.
    test_seam::FireTick(*form.tiWildrix);
    EXPECT_EQ(Description(form.imAnimal), "Rind");
    Choose(form.mFileNew);
    EXPECT_EQ(Description(form.imAnimal), "");  // no picture, nothing to describe
    // A second slide show leaves a name in the description just before the quiz begins. If it
    // lingered once a question's picture is up, a screen reader would give away an answer.
    Choose(form.mFileSlideshow);
    test_seam::FireTick(*form.tiWildrix);
    Choose(form.mFileNew);
    Press();
    EXPECT_EQ(Description(form.imAnimal), "");
}

TEST_F(KeyboardTest, ReturnPressesStartButNotWhileTypingAName)
{
    TfWildrix& form = Open();
    EXPECT_EQ(QApplication::focusWidget(), form.btStart->Widget());
    form.edName1->SetFocus();
    // In a name field Return must not start the quiz, so the caption stays "Start". From the
    // answer list the same key moves it on to "Antwort", and the keypad's Enter counts as Return.
    Key(Qt::Key_Return);
    EXPECT_EQ(form.btStart->Caption(), "Start");
    form.cobAnimals->SetFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(form.btStart->Caption(), "Antwort");
    Key(Qt::Key_Enter);
    EXPECT_EQ(form.btStart->Caption(), "Frage");

    // A focused button takes Return itself.
    Choose(form.mFileSlideshow);
    // Return must press the pause button only. If it reached the start button too, the slide show
    // would end and the caption would no longer be "Stop".
    form.btPause->SetFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(form.btPause->Caption(), "Weiter");
    EXPECT_EQ(form.btStart->Caption(), "Stop");
}

TEST_F(KeyboardTest, F1OpensTheHelpAndF10TheMenu)
{
    TfWildrix& form = Open();
    Key(Qt::Key_F1);
    const TBoxes boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "\"Wildrix\" Hilfe");
    EXPECT_EQ(form.mHelpHelp->Caption(), "Hilfe");

    Key(Qt::Key_F10);
    // The cast is unchecked and relies on the form's window being a QMainWindow.
    auto* bar = static_cast<QMainWindow*>(form.Window())->menuBar();
    EXPECT_EQ(bar->activeAction(), form.mFile->Action());
}

// Needs a platform with an accessibility bridge, which the offscreen one has
// not: for instance xcb under Xvfb with a D-Bus session and
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
TEST_F(KeyboardTest, VerdictAndRightNameAreAnnouncedAsTextChanges)
{
    TfWildrix& form = Open();
    if (!QAccessible::isActive())
        GTEST_SKIP() << "no accessibility bridge on this platform";
    Press();
    // Bringing up the question may change texts as well, so the record is emptied to leave only
    // what the verdict causes.
    gTextUpdates.clear();
    // Installing a handler returns the one before it, which is kept so that the real bridge can be
    // put back right after the press.
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(RecordTextUpdate);
    Press();  // "-Keine Antwort-" is judged wrong: both fields change
    QAccessible::installUpdateHandler(bridge);
    for (TEdit* field : {form.edAnswer, form.edAnswer2})
        EXPECT_NE(std::find(gTextUpdates.begin(), gTextUpdates.end(), field->Widget()), gTextUpdates.end());
}

// What a seeing player reads after each press is said at once, whatever
// has the focus: the question with whose turn it is, the verdict with the
// right name and the scores, each slide's name.
TEST_F(KeyboardTest, AScreenReaderIsToldWhatEachPressAndSlideShows)
{
    std::vector<std::string> told;
    // The listener keeps a reference to a local list, so it has to be removed before this test
    // returns. It is set before the window opens, so a message at start-up would be noticed too.
    spoken_notice_seam::Listen([&told](const QString& text) { told.push_back(text.toStdString()); });
    TfWildrix& form = Open();
    Choose(form.mSettingsPlayers2);
    // Only the second player gets a name; the messages must fall back to "Spieler 1" for the
    // first.
    form.edName2->SetText("Anna");
    // The animal changes with every question, so the right name is looked up at each call instead
    // of being stored once.
    auto expected = [&] { return AnimalName(Probe().LevelAnimals(), Probe().Animal()); };

    Press();
    // This picks a wrong answer whatever the question is: "Kamel" if Zebra is right, otherwise
    // "Zebra".
    SelectAnswer(expected() == "Zebra" ? "Kamel" : "Zebra");
    Press();
    // The name is saved before the next press moves on to another animal, because the expected
    // verdict below needs it.
    const std::string rightName = expected();
    Press();
    SelectAnswer(expected());
    Press();  // the last of two questions: the end box follows
    // Three animals give two players one question each, hence "1 / 2". The first verdict leaves
    // Anna's score out, as she has not answered yet; the second lists both, 0 of 1 right and 1 of
    // 1 right. Only a wrong answer is followed by the right name.
    EXPECT_EQ(told, (std::vector<std::string>{
                        "QUIZ: Huftier 1 / 2, An der Reihe: Spieler 1",
                        "Diese Antwort ist falsch! Richtig: " + rightName + ". Spieler 1: 0 %",
                        "QUIZ: Huftier 2 / 2, An der Reihe: Anna",
                        "Diese Antwort ist richtig! Spieler 1: 0 %, Anna: 100 %",
                    }));

    told.clear();
    Choose(form.mSettingsPlayers1);
    Choose(form.mFileNew);
    Press();
    Choose(form.mFileSlideshow);
    std::filesystem::remove("pics/Dromedar.jpg");  // its name is shown all the same
    for (int tick = 0; tick < 3; ++tick)
        test_seam::FireTick(*form.tiWildrix);
    // Choosing the slide show says nothing by itself: the three ticks give exactly three messages.
    EXPECT_EQ(told, (std::vector<std::string>{"QUIZ: Huftier 1 / 3", "DIASHOW: Huftier 1 / 3, Rind",
                                              "DIASHOW: Huftier 2 / 3, Kamel",
                                              "DIASHOW: Huftier 3 / 3, Zebra"}));
    spoken_notice_seam::Listen(nullptr);
}

TEST_F(KeyboardTest, WholeQuizWithKeysOnly)
{
    TfWildrix& form = Open();
    Key(Qt::Key_Return);  // Start
    for (int question = 1; question <= 3; ++question) {
        ASSERT_EQ(form.btStart->Caption(), "Antwort");
        const std::string expected = AnimalName(Probe().LevelAnimals(), Probe().Animal());
        // Tab is pressed only if the list does not have the focus yet; a Tab from the list itself
        // would lead away from it.
        if (QApplication::focusWidget() != form.cobAnimals->Widget())
            Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.cobAnimals->Widget());
        // Home, then down the list to the right name.
        Key(Qt::Key_Home);
        // The limit of 10 steps ends the loop even if the name is not in the list, and the
        // assertion after it then reports that.
        for (int step = 0; step < 10 && form.cobAnimals->Text() != expected; ++step)
            Key(Qt::Key_Down);
        ASSERT_EQ(form.cobAnimals->Text(), expected);
        Key(Qt::Key_Return);  // Antwort
        EXPECT_EQ(form.edAnswer->Text(), "Diese Antwort ist richtig!");
        // The third verdict already brings the end box, so there is no next question to ask for.
        if (question < 3)
            Key(Qt::Key_Return);  // Frage
    }
    EXPECT_EQ(Boxes(), (TBoxes{InfoBox("Ende dieses Quizes",
                                       "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden")}));
    // Three right answers out of three give the full score.
    EXPECT_EQ(form.edScore1->Text(), "100 %");
}

}  // namespace
