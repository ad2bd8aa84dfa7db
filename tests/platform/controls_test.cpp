// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/handler_dispatch.h"
#include "platform/spoken_notice.h"
#include "pictures/picture_error.h"
#include "platform/test_seam.h"
#include "platform/window_placement.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/window/window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <sys/stat.h>

namespace {

// A bare form that hands its factory out to the tests.
class TTestForm : public TForm {
public:
    TTestForm() : TForm({{0, 0, 300, 200}, 25, 17, true}) { menu = CreateMainMenu(); }
    using TForm::CreateButton;
    using TForm::CreateComboBox;
    using TForm::CreateEdit;
    using TForm::CreateImage;
    using TForm::CreateTimer;
    TMainMenu* menu;
};

class Controls : public testing::Test {
protected:
    // TakeBoxes hands over the recorded boxes and forgets them, so this call drops what an earlier
    // test left behind. The form is a member and is built before this body runs, so a box raised
    // while building it is dropped as well.
    Controls() { test_seam::TakeBoxes(); }
    TTestForm form;
};

// CountdownStarts is a running total, so each check below builds on the one before: 0 while
// disabled, 1 once enabled, still 1 after repeated settings, 2 after a new interval, and still 2
// once disabled again.
TEST_F(Controls, TimerKeepsItsCountdownUnlessTheIntervalChanges)
{
    TTimer& timer = *form.CreateTimer();
    timer.SetInterval(1500);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 0);  // a disabled timer only keeps the value
    timer.SetEnabled(true);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 1);
    // Setting the state or the interval already in force must not start the countdown again. Code
    // that repeats these calls more often than the interval lasts would otherwise put off the tick
    // for good.
    timer.SetEnabled(true);
    timer.SetInterval(1500);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 1);
    // A different interval on a running timer starts the countdown afresh, 1 to 2, and leaves the
    // timer enabled.
    timer.SetInterval(3000);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 2);
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    // With the timer off, the new interval is only stored: it reads back as 1000 while the total
    // stays at 2.
    timer.SetInterval(1000);
    EXPECT_EQ(test_seam::CountdownStarts(timer), 2);
    EXPECT_EQ(timer.Interval(), 1000);
}

TEST_F(Controls, TimerTickErrorsAreDroppedAndButtonErrorsShown)
{
    TTimer& timer = *form.CreateTimer();
    int ticks = 0;
    // The handler counts before it throws, so a count of 1 together with no box shows that the
    // tick did run and that its error was dropped, not that the tick was skipped.
    timer.OnTimer = [&](TObject*) {
        ++ticks;
        throw std::runtime_error("JPEG error");
    };
    // The tick is fired by hand, without waiting for an interval. An exception that got out of the
    // timer's handling would end the test here.
    test_seam::FireTick(timer);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(test_seam::TakeBoxes().empty());

    TButton& button = *form.CreateButton({0, 0, 50, 20});
    // This is the same exception type as in the tick above, but from a button its text has to
    // reach the user in an error box.
    button.OnClick = [](TObject*) { throw std::runtime_error("Unable to open file \"x\""); };
    button.Click();
    // Taking the boxes here also empties the record, which the last check of this test relies on.
    EXPECT_EQ(test_seam::TakeBoxes(),
              std::vector<test_seam::TShownBox>{ErrorBox("Unable to open file \"x\"")});
    // The handler throws on every call, so an empty record after this click proves that a disabled
    // button does not run it at all.
    button.SetEnabled(false);
    button.Click();
    EXPECT_TRUE(test_seam::TakeBoxes().empty());
}

TEST_F(Controls, MenuItemsNeverCheckThemselvesAndRunOnlyWhenEnabled)
{
    TMenuItem* submenu = form.menu->AddSubmenu(nullptr, "Datei");
    TMenuItem* item = form.menu->AddCommand(submenu, "Neuer & Quiz");
    int clicks = 0;
    // The handler must receive the menu item itself as sender, not the Qt action behind it.
    item->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, item);
        ++clicks;
    };
    // Triggering the action takes the route of a real menu choice, on which Qt would toggle a
    // checkable action by itself. The mark must follow SetChecked alone: it stays off after this
    // trigger and stays on after the one that follows SetChecked(true).
    item->Action()->trigger();
    EXPECT_FALSE(item->Checked());
    EXPECT_FALSE(item->Action()->isChecked());
    item->SetChecked(true);
    item->Action()->trigger();
    EXPECT_TRUE(item->Action()->isChecked());
    EXPECT_EQ(clicks, 2);
    // Qt reads a single ampersand in an action's text as the mark of a shortcut letter, so the
    // caption's "&" must be doubled to appear as written.
    EXPECT_EQ(item->Action()->text(), "Neuer && Quiz");

    // Both ways in are tried on the disabled item, the direct Click and the Qt trigger, and
    // neither may raise the count above 2.
    item->SetEnabled(false);
    item->Click();
    item->Action()->trigger();
    EXPECT_EQ(clicks, 2);
    item->SetEnabled(true);
    item->Click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Controls, EditColoursReadBackAsWrittenAndDefaultRestoresThePalette)
{
    TEdit& edit = *form.CreateEdit({0, 0, 100, 20});
    // The cast is unchecked, so it relies on the edit's widget being a QLineEdit.
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    // The standard background depends on the style and platform, so it is read before a colour is
    // set and compared with later, instead of a fixed value.
    const QColor standard = line->palette().color(QPalette::Base);
    EXPECT_EQ(edit.Color(), clDefault);
    edit.SetColor(clAqua);
    EXPECT_EQ(edit.Color(), clAqua);
    EXPECT_EQ(line->palette().color(QPalette::Base), QColor(0, 255, 255));
    edit.SetFontColor(clRed);
    EXPECT_EQ(line->palette().color(QPalette::Text), QColor(255, 0, 0));
    // clDefault stands for no colour of its own: writing it has to bring back the palette's
    // background, while Color() still answers clDefault and not the colour now in use.
    edit.SetColor(clDefault);
    EXPECT_EQ(edit.Color(), clDefault);
    EXPECT_EQ(line->palette().color(QPalette::Base), standard);
}

TEST_F(Controls, ComboBoxKeepsTheBytesOfItsEntries)
{
    TComboBox& list = *form.CreateComboBox({0, 0, 100, 20});
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    // The byte 0xFF occurs in no valid UTF-8, so an entry kept only as a QString would come back
    // changed. Text() must return the very bytes that were added.
    const std::string notUtf8 = "Elch\xFF";
    list.BeginUpdate();
    list.AddItem("-Keine Antwort-");
    list.AddItem(notUtf8);
    // The choice is made in the middle of an update and another entry follows it. Neither that
    // entry nor EndUpdate may move the selection away from 0.
    list.SetItemIndex(0);
    list.AddItem("Reh");
    list.EndUpdate();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.SetItemIndex(1);
    EXPECT_EQ(list.Text(), notUtf8);
    // Three entries have the indexes 0 to 2. An index beyond them clears the selection, instead of
    // being clamped to 2 or leaving 1 selected.
    list.SetItemIndex(7);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.AddItem("Gnu");
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // In an empty list even 0 is out of range, so nothing is selected.
    list.SetItemIndex(0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(Controls, ImageCentresThePictureAndKeepsItWhenALoadFails)
{
    TTempFolder folder;
    TJpegRecipe recipe;
    recipe.width = 100, recipe.height = 60, recipe.hSampling = 1, recipe.vSampling = 1, recipe.quality = 100;
    folder.Write("small.jpg", EncodeTestJpeg(recipe));
    // The first 300 bytes alone give a file that opens but cannot be decoded to the end.
    folder.Write("broken.jpg", EncodeTestJpeg(recipe).substr(0, 300));
    // The capital extension matters: this file must fail as a bad JPEG and not as an unknown
    // extension, which shows that the extension is matched without regard to case.
    folder.Write("no-jpeg.JPG", "plain text");

    TImage& image = *form.CreateImage({10, 10, 400, 400});
    image.LoadFromFile((folder / "small.jpg").string());
    ASSERT_TRUE(image.HasPicture());
    // The picture is centred at its own size: (400 - 100) / 2 = 150 and (400 - 60) / 2 = 170. The
    // control's own offset of 10 is not part of these numbers.
    EXPECT_EQ(image.Placement().targetLeft, 150);
    EXPECT_EQ(image.Placement().targetTop, 170);
    // Column 149 is the last one left of the picture and must still be empty, while (150, 170) is
    // the picture's first pixel.
    EXPECT_EQ(image.PixelAt(149, 200), 0u);
    EXPECT_NE(image.PixelAt(150, 170), 0u);

    // Only a TPictureError is turned into text; another exception type would fail the test. A load
    // that succeeds gives "no error", which matches none of the messages expected below.
    auto errorOf = [&](const std::string& path) -> std::string {
        try {
            image.LoadFromFile(path);
        } catch (const TPictureError& e) {
            return e.what();
        }
        return "no error";
    };
    const std::string missing = (folder / "missing.jpg").string();
    EXPECT_EQ(errorOf(missing), "Unable to open file \"" + missing + "\"");
    EXPECT_EQ(errorOf((folder / "broken.jpg").string()), "JPEG error");
    EXPECT_EQ(errorOf((folder / "no-jpeg.JPG").string()), "JPEG error");
    // A path ending in a slash has no file name and so no extension, which is reported before an
    // attempt to read it as a JPEG.
    EXPECT_EQ(errorOf(folder.Path().string() + "/"), "Unknown picture extension");
    ASSERT_EQ(mkfifo((folder / "pipe.jpg").c_str(), 0600), 0);  // would block a plain open
    const std::string pipe = (folder / "pipe.jpg").string();
    EXPECT_EQ(errorOf(pipe), "Unable to open file \"" + pipe + "\"");
    // Five loads have failed by now, and the first picture with its width of 100 must have
    // survived them all.
    EXPECT_TRUE(image.HasPicture());
    EXPECT_EQ(image.Placement().pictureWidth, 100);

    image.ClearPicture();
    EXPECT_FALSE(image.HasPicture());
}

// Orca reads a notification when it is shown: each Say shows it anew, under
// its words, and the notice takes neither room nor the focus.
TEST(SpokenNotice, EachSayShowsANotificationNamedByItsWords)
{
    QWidget window;
    window.resize(200, 100);
    auto* field = new QLineEdit(&window);
    auto* notice = new TSpokenNotice(&window);
    window.show();
    // Qt gives a field the focus only in the active window, and the last check needs the field to
    // have it.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::Notification);
    // Showing a window also shows its children unless they were hidden explicitly, so the notice
    // must have kept itself hidden until there is something to say.
    EXPECT_FALSE(notice->isVisible());

    std::vector<std::pair<bool, bool>> shows;  // {a Show event, visible then}
    struct TWatch : QObject {
        QWidget* notice;
        std::vector<std::pair<bool, bool>>* shows;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide || event->type() == QEvent::Show)
                shows->push_back({event->type() == QEvent::Show, notice->isVisible()});
            // Returning false lets the event go on to the notice, so watching does not change its
            // behaviour.
            return false;
        }
    } watch;
    watch.notice = notice;
    watch.shows = &shows;
    notice->installEventFilter(&watch);
    // The same words come twice on purpose: a second Say with an unchanged text must show the
    // notice again, or it would not be read out.
    for (const char* words : {"QUIZ: Huftier 1 / 3", "QUIZ: Huftier 1 / 3"}) {
        shows.clear();
        notice->Say(QString::fromUtf8(words));
        EXPECT_EQ(heard->text(QAccessible::Name), QString::fromUtf8(words));
        ASSERT_FALSE(shows.empty());
        // A Hide may come first, as when the notice is still up from the round before, but the
        // last event must be a Show. Exactly one Show is allowed, so that the words are not read
        // twice.
        EXPECT_EQ(shows.back(), std::make_pair(true, true));
        EXPECT_EQ(std::count_if(shows.begin(), shows.end(), [](auto show) { return show.first; }), 1);
    }
    EXPECT_EQ(notice->size(), QSize(0, 0));
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(WindowPlacement, FitsTheFrameIntoTheAvailableAreaMovingItNoMoreThanNeeded)
{
    struct TCase {
        QRect available;
        QSize frame;
        QPoint expected;
    };
    const QPoint wanted(263, 152);
    // The second case ends exactly at the edges, 263 + 723 = 986 and 152 + 475 = 627; QRect's
    // right() and bottom() are one less than that, which easily leads to a shift by one pixel. In
    // the third, 800 - 725 = 75 and 600 - 475 = 125. In the last, 700 - 725 is negative, so the
    // area's own corner (0, 40) wins.
    const TCase cases[] = {
        {{0, 0, 1280, 900}, {725, 475}, {263, 152}},   // fits where it is
        {{0, 0, 986, 627}, {723, 475}, {263, 152}},    // just fits
        {{0, 0, 800, 600}, {725, 475}, {75, 125}},     // moved left and up, just enough
        {{0, 0, 640, 450}, {725, 475}, {0, 0}},        // larger than the screen: its corner
        {{0, 40, 1024, 560}, {725, 475}, {263, 125}},  // below a panel
        {{0, 40, 700, 400}, {725, 475}, {0, 40}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitOnScreen(wanted, c.frame, c.available), c.expected)
            << c.available.width() << " x " << c.available.height();
}

TEST(RealErrorBox, OnlyItsAbortButtonEndsTheProgram)
{
    struct TCase {
        const char* label;
        std::function<void(QMessageBox&)> answer;
        TErrorChoice expected;
    };
    const std::vector<TCase> cases{
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, TErrorChoice::Ok},
        {"closed from the title bar", [](QMessageBox& box) { box.close(); }, TErrorChoice::Ok},
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, TErrorChoice::Ok},
        {"OK", [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); }, TErrorChoice::Ok},
        {"Abort", [](QMessageBox& box) { box.button(QMessageBox::Abort)->click(); }, TErrorChoice::Abort},
    };
    for (const TCase& c : cases) {
        // ShowErrorBox returns only once the box is closed, so the answer has to be arranged
        // before the call. A new object for each case keeps one answer from counting for the next.
        TRealBox realBox(c.answer);
        EXPECT_EQ(ShowErrorBox("Unable to open file \"./pics/Elch.jpg\""), c.expected) << c.label;
        // Four of the five cases expect Ok, so the choice alone would not show that a box was
        // really opened and answered.
        EXPECT_TRUE(realBox.Answered()) << c.label;
    }
}

}  // namespace
