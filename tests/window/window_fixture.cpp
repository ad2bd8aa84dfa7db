// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/jpeg_writer.h"
#include "window/random_draw.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Sets up a folder with a catalogue and pictures, starts the window in it and drives it as a
// player would. A test writes its files first, then calls StartWindow, and only then may use the
// helpers that go through form_. TRealBox has boxes shown instead of captured for its lifetime and
// answers the first one. On teardown the form goes first, then the global pointer to it and the
// hook for open boxes are cleared, so neither outlives the test.
WindowTest::~WindowTest()
{
    form_.reset();
    fWildrix = nullptr;
    test_seam::WhileBoxOpen(nullptr);
}

void WindowTest::WriteCatalogue(const std::vector<TAnimalEntry>& animals)
{
    folder_.Write("huftiere.dat", CatalogueBytes(animals));
}

void WindowTest::WritePicture(const std::string& fullName, int width, int height)
{
    TJpegRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    folder_.Write("pics/" + fullName + ".jpg", EncodeTestJpeg(recipe));
}

void WindowTest::WriteCatalogueWithPictures(const std::vector<TAnimalEntry>& animals)
{
    TJpegRecipe recipe;
    recipe.width = 40;
    recipe.height = 30;
    // Encoded once: each animal gets the same 40 x 30 image.
    const std::string picture = EncodeTestJpeg(recipe);
    WriteCatalogueFolder(folder_, animals, [&](std::size_t) { return picture; });
}

TfWildrix& WindowTest::StartWindow()
{
    form_ = std::make_unique<TfWildrix>();
    fWildrix = form_.get();
    form_->DoCreate();
    // Must follow DoCreate: FormCreate ends by seeding from the tick count, which would replace
    // this fixed seed and make the draws differ from run to run.
    Randomize(20261221);
    return *form_;
}

std::vector<std::string> WindowTest::AnswerList() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < form_->cobAnimals->Count(); ++i)
        entries.push_back(form_->cobAnimals->Item(i));
    return entries;
}

void WindowTest::Choose(TMenuItem* item) { item->Action()->trigger(); }

void WindowTest::SelectAnswer(const std::string& name)
{
    const std::vector<std::string> entries = AnswerList();
    const auto at = std::find(entries.begin(), entries.end(), name);
    // A failed assertion returns from here, so the index below is not computed from end().
    ASSERT_NE(at, entries.end()) << name;
    form_->cobAnimals->SetItemIndex(static_cast<int>(at - entries.begin()));
}

TRealBox::TRealBox(std::function<void(QMessageBox&)> answer) : context_(std::make_unique<QObject>())
{
    test_seam::ShowBoxes();
    // The first event loop to run is the box's.
    QTimer::singleShot(0, context_.get(), [this, answer = std::move(answer)] {
        // With no modal widget, or one that is not a message box, the cast gives null and
        // Answered() stays false.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answered_ = true;
            answer(*box);
        }
    });
}

TRealBox::~TRealBox() { test_seam::CaptureBoxes(); }

namespace test_seam {

// Lets EXPECT_EQ compare lists of boxes; it stands in the type's own namespace so that lookup by
// argument finds it.
bool operator==(const test_seam::TShownBox& a, const test_seam::TShownBox& b)
{
    return a.kind == b.kind && a.title == b.title && a.text == b.text;
}

std::ostream& operator<<(std::ostream& out, const test_seam::TShownBox& box)
{
    return out << (box.kind == test_seam::TShownBox::TKind::Error ? "error box " : "box ")
               << '"' << box.title << "\": \"" << box.text << '"';
}

}  // namespace test_seam

test_seam::TShownBox InfoBox(const std::string& title, const std::string& text)
{
    return {test_seam::TShownBox::TKind::Information, title, text};
}

test_seam::TShownBox ErrorBox(const std::string& text)
{
    return {test_seam::TShownBox::TKind::Error, "", text};
}
