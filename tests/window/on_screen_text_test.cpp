// SPDX-License-Identifier: GPL-3.0-or-later
// What the player reads: the texts the program writes are seen whole, and a
// name too long for its field is seen from its start.
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

namespace {

// The width in which a label or an edit field draws its text.
int TextRoom(QWidget* widget)
{
    // What is not a QLabel is taken to be a QLineEdit, so callers pass one of these two.
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->contentsRect().width();
    auto* edit = qobject_cast<QLineEdit*>(widget);
    QStyleOptionFrame frame;
    // initFrom fills in the rectangle and state but no frame width. Without the line width set
    // next, the style would take no frame off the contents.
    frame.initFrom(edit);
    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
    constexpr int kLineEditMargin = 2;  // QLineEdit's own, left and right of the text
    // Contents 100 pixels wide leave 96 for the text.
    return contents.width() - 2 * kLineEditMargin;
}

int TextWidth(QWidget* widget, const std::string& text)
{
    // Measured in the widget's own font, so a bold label is held to its wider letters.
    return QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdString(text));
}

TEST_F(WindowTest, CountsScoresAndVerdictsFitTheirControlsForUpTo999Animals)
{
    // One animal is enough, because the texts below are measured against the controls and not
    // brought up by playing.
    WriteCatalogueWithPictures({{"Elch", "-", "2"}});
    TfWildrix& form = StartWindow();
    const std::vector<std::pair<TControl*, std::string>> texts{
        {form.stQuiz, "QUIZ: Huftier 999 / 999"},
        {form.stSlide, "DIASHOW: Huftier 999 / 999"},
        {form.edScore1, "100 %"},
        {form.edScore2, "100 %"},
        {form.edAnswer, "Diese Antwort ist richtig!"},
        {form.edAnswer, "Diese Antwort ist falsch!"},
    };
    for (const auto& [control, text] : texts) {
        QWidget* widget = control->Widget();
        // The widths hold for this font size, so a change of size must show up here too.
        EXPECT_EQ(widget->font().pixelSize(), 17);
        EXPECT_LE(TextWidth(widget, text), TextRoom(widget)) << text;
    }
    EXPECT_TRUE(form.stSlide->Widget()->font().bold());
}

TEST_F(WindowTest, NamesTooLongForTheirFieldShowTheirStart)
{
    const std::string name = "Westkaukasischer Steinbock";
    WriteCatalogueWithPictures({{name, "-", "2"}});
    TfWildrix& form = StartWindow();
    // The first press asks, the second judges.
    Press();
    Press();  // "-Keine Antwort-": wrong, and the right name is shown
    auto* answer2 = static_cast<QLineEdit*>(form.edAnswer2->Widget());
    ASSERT_EQ(answer2->text().toStdString(), "Richtig: " + name);
    // Guards the test itself: if the text fitted, the cursor check below would prove nothing.
    ASSERT_GT(TextWidth(answer2, "Richtig: " + name), TextRoom(answer2));
    // A line edit scrolls to keep its cursor in view, so position 0 means that the start is seen.
    EXPECT_EQ(answer2->cursorPosition(), 0);

    Choose(form.mFileSlideshow);
    form.edSlide->SetText("Nordafrikanisches Mähnenschaf und mehr");
    auto* slide = static_cast<QLineEdit*>(form.edSlide->Widget());
    ASSERT_GT(TextWidth(slide, form.edSlide->Text()), TextRoom(slide));
    EXPECT_EQ(slide->cursorPosition(), 0);
}

TEST_F(WindowTest, ATypedNameTooLongForItsFieldShowsItsStartOnceTheFieldIsLeft)
{
    WriteCatalogueWithPictures({{"Elch", "-", "2"}});
    TfWildrix& form = StartWindow();
    Choose(form.mSettingsPlayers2);
    form.Show();
    // Keyboard focus needs an active window, and the events must be handled before focusWidget()
    // can be trusted to name the field.
    QApplication::setActiveWindow(form.Window());
    QApplication::processEvents();
    const std::string name = "Maximiliane von Hohenstein";
    for (TEdit* field : {form.edName1, form.edName2}) {
        auto* edit = static_cast<QLineEdit*>(field->Widget());
        field->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        // With everything selected, the typed name replaces what stood in the field.
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(name));
        ASSERT_EQ(field->Text(), name);
        ASSERT_GT(TextWidth(edit, name), TextRoom(edit));
        // Typing left the cursor at the end, so a 0 below can come only from leaving the field.
        form.btStart->SetFocus();
        EXPECT_EQ(edit->cursorPosition(), 0) << name;
    }
}

// The parameter is the name of a Qt style.
class AnswerListPopup : public WindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(AnswerListPopup, IsAsWideAsItsLongestEntryWhileTheClosedListKeepsItsWidth)
{
    // Enough entries for a scroll bar beside them.
    const std::string longest = "ZENTRALAFRIKANISCHES BERGRIND";  // sorted after all others
    std::vector<TAnimalEntry> herd{{longest, "-", "2"}};
    for (int i = 0; i < 40; ++i)
        herd.push_back({"Tier " + std::to_string(i), "-", "2"});
    WriteCatalogueWithPictures(herd);
    TfWildrix& form = StartWindow();
    auto* combo = static_cast<QComboBox*>(form.cobAnimals->Widget());
    std::unique_ptr<QStyle> style(QStyleFactory::create(GetParam()));
    ASSERT_TRUE(style);
    // setStyle does not take ownership. The window outlives this local style, which is why the
    // combo box is given back its default before the test ends.
    combo->setStyle(style.get());
    form.Show();

    combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* list = combo->view();
    const int needed = QFontMetrics(list->font()).horizontalAdvance(QString::fromStdString(longest));
    // The text must be wider than the closed list, or a popup of just that width would pass.
    ASSERT_GT(needed, 288);
    // The viewport leaves out the scroll bar, so the entry is not hidden behind it.
    EXPECT_GE(list->viewport()->width(), needed);
    combo->hidePopup();
    EXPECT_EQ(combo->width(), 288);
    combo->setStyle(nullptr);
}

// Fusion widens a popup by itself, Windows does not.
INSTANTIATE_TEST_SUITE_P(Styles, AnswerListPopup, testing::Values("Fusion", "Windows"),
                         [](const testing::TestParamInfo<const char*>& info) { return info.param; });

}  // namespace
