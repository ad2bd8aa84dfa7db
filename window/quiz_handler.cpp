// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz, driven by the main button whose caption is the quiz state.
#include "platform/dialogs.h"
#include "random_draw.h"
#include "score_text.h"
#include "wildrix_form.h"
#include "wildrix_routines.h"

#include <algorithm>
#include <vector>

namespace {

// The animals that may still be asked: unasked ones among the first
// `questions`. With two players and an odd level the last animal is never
// asked; a level of one animal still asks it, although `questions` is 0.
std::vector<int> UnaskedAnimals(const TQuizAnimalsDone& done, int questions)
{
    const int reach = std::min(std::max(questions, 1), static_cast<int>(done.size()));
    std::vector<int> unasked;
    for (int i = 0; i < reach; ++i) {
        if (!done[static_cast<std::size_t>(i)])
            unasked.push_back(i);
    }
    return unasked;
}

}  // namespace

void TfWildrix::btStartClick(TObject*)
{
    const std::string state = btStart->Caption();
    if (state == "Start") {
        StartQuiz();
        AskQuestion();
    } else if (state == "Frage") {
        AskQuestion();
    } else if (state == "Antwort") {
        JudgeAnswer();
    } else if (state == "Stop") {
        StopSlideshow();
    }
}

bool TfWildrix::PlayerOnesTurn() const { return edName1->Color() == clAqua; }

void TfWildrix::StartQuiz()
{
    tiWildrix->SetEnabled(false);  // a show that "Neuer Quiz" ended may leave it running
    mSettings->SetEnabled(false);
    iQuestions = static_cast<int>(aLevelAnimals.size());
    iQuestion1 = iQuestion2 = iCorrect1 = iCorrect2 = 0;
    edScore1->SetText("");
    if (iPlayers == 2) {
        edScore2->SetText("");
        if (iQuestions % 2 != 0)
            --iQuestions;  // both players get as many questions
    }
    edName1->SetColor(clAqua);
    edName2->SetColor(clDefault);
}

void TfWildrix::AskQuestion()
{
    const std::vector<int> unasked = UnaskedAnimals(aAnimalsDone, iQuestions);
    if (unasked.empty()) {
        // An empty level, or the pictures left could not be shown.
        EndQuiz();
        return;
    }

    int& asked = (iPlayers == 2 && !PlayerOnesTurn()) ? iQuestion2 : iQuestion1;
    const std::string previousLabel = stQuiz->Caption();
    ++asked;
    stQuiz->SetCaption("QUIZ: Huftier " + std::to_string(iQuestion1 + iQuestion2) + " / " +
                       std::to_string(iQuestions));

    imAnimal->SetAccessibleDescription("");  // it must not give the answer away
    iAnimal = unasked[static_cast<std::size_t>(Random(static_cast<int>(unasked.size())))];
    aAnimalsDone[static_cast<std::size_t>(iAnimal)] = true;
    try {
        LoadAnimalPicture(*imAnimal, aLevelAnimals[static_cast<std::size_t>(iAnimal)]);
    } catch (...) {
        // A question never shown is not counted; the animal stays asked, and
        // the next press asks the same player another one.
        --asked;
        stQuiz->SetCaption(previousLabel);
        throw;
    }

    edAnswer->SetText("");
    edAnswer2->SetText("");
    btStart->SetCaption("Antwort");
    AnnounceQuestion();
}

void TfWildrix::JudgeAnswer()
{
    const std::string expected = AnimalName(aLevelAnimals, iAnimal);
    if (cobAnimals->Text() == expected) {
        ++(PlayerOnesTurn() ? iCorrect1 : iCorrect2);
        edAnswer->SetText("Diese Antwort ist richtig!");
        edAnswer->SetFontColor(clLime);
    } else {
        edAnswer->SetText("Diese Antwort ist falsch!");
        edAnswer->SetFontColor(clRed);
        edAnswer2->SetText("Richtig: " + expected);
    }

    edScore1->SetText(ScoreText(iCorrect1, iQuestion1));
    if (iPlayers == 2) {
        if (iQuestion2 != 0)
            edScore2->SetText(ScoreText(iCorrect2, iQuestion2));
        const bool oneWasOnTurn = PlayerOnesTurn();
        edName1->SetColor(oneWasOnTurn ? clDefault : clAqua);
        edName2->SetColor(oneWasOnTurn ? clAqua : clDefault);
    }
    AnnounceVerdict();  // before the end box, which a screen reader reads next

    if (iQuestion1 + iQuestion2 < iQuestions && !UnaskedAnimals(aAnimalsDone, iQuestions).empty())
        btStart->SetCaption("Frage");
    else
        EndQuiz();
}

void TfWildrix::EndQuiz()
{
    ShowMessageBox("Ende dieses Quizes", "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden");
    mSettings->SetEnabled(true);
    btStart->SetCaption("Start");
    btStart->SetEnabled(false);
}
