// Start-up and the "Neuer Quiz" reset.
#include "random_draw.h"
#include "wildrix_form.h"
#include "wildrix_routines.h"

void TfWildrix::FormCreate(TObject*)
{
    aAllAnimals.clear();
    aLevelAnimals.clear();
    aAnimalsDone.clear();
    LoadAnimals(aAllAnimals);  // a failure leaves the window as the resource made it
    iPlayers = 1;
    cLevel = '2';
    SelectLevelAnimals(aAllAnimals, cLevel, aLevelAnimals, aAnimalsDone);
    mFileNew->Click();
    RandomizeFromTickCount();
}

void TfWildrix::mFileNewClick(TObject*)
{
    aAnimalsDone.assign(aAnimalsDone.size(), false);

    stQuiz->SetCaption("");
    edScore1->SetText("");
    edScore2->SetText("");
    edAnswer->SetText("");
    edAnswer2->SetText("");
    cobAnimals->SetItemIndex(0);
    imAnimal->ClearPicture();

    mSettings->SetEnabled(true);
    mSettingsPlayers->SetEnabled(true);
    mSettingsLevel->SetEnabled(true);

    btStart->SetCaption("Start");
    btStart->SetEnabled(true);
    btPause->SetCaption("Pause");
    btPause->SetVisible(false);

    // A slideshow ends here too; a timer still running finds no show at its
    // next tick and stops.
    stSlide->SetVisible(false);
    edSlide->SetVisible(false);
}
