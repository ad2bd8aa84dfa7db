// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/test_seam.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "window/wildrix_form.h"

class QMessageBox;
class QObject;

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

// Reads the window's private state.
class TfWildrixProbe {
public:
    explicit TfWildrixProbe(const TfWildrix& form) : form_(form) {}
    int Players() const { return form_.iPlayers; }
    int Questions() const { return form_.iQuestions; }
    int Question1() const { return form_.iQuestion1; }
    int Question2() const { return form_.iQuestion2; }
    int Correct1() const { return form_.iCorrect1; }
    int Correct2() const { return form_.iCorrect2; }
    int Animal() const { return form_.iAnimal; }
    char Level() const { return form_.cLevel; }
    const TQuizAnimals& AllAnimals() const { return form_.aAllAnimals; }
    const TQuizAnimals& LevelAnimals() const { return form_.aLevelAnimals; }
    const TQuizAnimalsDone& Done() const { return form_.aAnimalsDone; }

private:
    const TfWildrix& form_;
};

// A working folder with a catalogue and pictures, and the window started in
// it, the way the program starts.
class WindowTest : public testing::Test {
protected:
    WindowTest() : folder_(/*enter=*/true) { test_seam::TakeBoxes(); }
    ~WindowTest() override;

    void WriteCatalogue(const std::vector<TAnimalEntry>& animals);
    void WritePicture(const std::string& fullName, int width = 40, int height = 30);
    // A catalogue with a picture for each animal.
    void WriteCatalogueWithPictures(const std::vector<TAnimalEntry>& animals);
    TfWildrix& StartWindow();

    TfWildrix& Form() { return *form_; }
    TfWildrixProbe Probe() const { return TfWildrixProbe(*form_); }
    std::vector<std::string> AnswerList() const;
    std::vector<test_seam::TShownBox> Boxes() { return test_seam::TakeBoxes(); }
    void Press() { form_->btStart->Click(); }
    void Choose(TMenuItem* item);  // as the user does, from the menu
    void SelectAnswer(const std::string& name);

    TTempFolder folder_;
    std::unique_ptr<TfWildrix> form_;
};

// While it lives, boxes are shown for real, and `answer` runs on the first
// one as soon as it is open, from the box's own event loop.
class TRealBox {
public:
    explicit TRealBox(std::function<void(QMessageBox&)> answer);
    ~TRealBox();
    TRealBox(const TRealBox&) = delete;
    TRealBox& operator=(const TRealBox&) = delete;
    bool Answered() const { return answered_; }

private:
    std::unique_ptr<QObject> context_;  // ends the wait with the object
    bool answered_ = false;
};

namespace test_seam {
bool operator==(const TShownBox& a, const TShownBox& b);
std::ostream& operator<<(std::ostream& out, const TShownBox& box);
}  // namespace test_seam
test_seam::TShownBox InfoBox(const std::string& title, const std::string& text);
test_seam::TShownBox ErrorBox(const std::string& text);
