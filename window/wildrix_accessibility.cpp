// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the keyboard alone, and what a screen reader says.
#include "wildrix_form.h"

void TfWildrix::SetUpKeyboardAndScreenReader()
{
    imAnimal->SetAccessibleName("Huftierbild");
    stQuiz->SetAccessibleDescription("Quizstand");
    edName1->SetAccessibleName("Name Spieler 1");
    edScore1->SetAccessibleName("Punkte Spieler 1");
    edName2->SetAccessibleName("Name Spieler 2");
    edScore2->SetAccessibleName("Punkte Spieler 2");
    cobAnimals->SetAccessibleName("Antwortliste");
    edAnswer->SetAccessibleName("Bewertung");
    edAnswer2->SetAccessibleName("Richtige Antwort");
    stSlide->SetAccessibleDescription("Diashow-Stand");
    edSlide->SetAccessibleName("Name im Diashow-Bild");

    // The players type their names; Return there must not answer.
    SetDefaultButton(btStart, {edName1, edName2});
    mHelpHelp->SetShortcut("F1");
}

// The name a player typed, as the field shows it.
std::string TfWildrix::PlayerName(const TEdit* field, int player) const
{
    const std::string typed = field->Text();
    return typed.find_first_not_of(' ') == std::string::npos ? "Spieler " + std::to_string(player) : typed;
}

void TfWildrix::AnnounceQuestion()
{
    std::string text = stQuiz->Caption();
    // Whose turn it is shows only by colour.
    if (iPlayers == 2)
        text.append(", An der Reihe: ").append(PlayerOnesTurn() ? PlayerName(edName1, 1) : PlayerName(edName2, 2));
    Announce(text);
}

void TfWildrix::AnnounceVerdict()
{
    std::string text = edAnswer->Text();
    if (!edAnswer2->Text().empty())
        text.append(" ").append(edAnswer2->Text()).append(".");
    text.append(" ").append(PlayerName(edName1, 1)).append(": ").append(edScore1->Text());
    if (iPlayers == 2 && !edScore2->Text().empty())
        text.append(", ").append(PlayerName(edName2, 2)).append(": ").append(edScore2->Text());
    Announce(text);
}

void TfWildrix::AnnounceSlide()
{
    std::string text = stSlide->Caption();
    Announce(text.append(", ").append(edSlide->Text()));
}
