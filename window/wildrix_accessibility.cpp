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
