// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and the "Neuer Quiz" reset.
#include "random_draw.h"
#include "wildrix_form.h"
#include "wildrix_routines.h"

void TfWildrix::FormCreate(TObject*)
{
    aAllAnimals.clear();
    aLevelAnimals.clear();
    aAnimalsDone.clear();
    FollowLevelList(true);
    LoadAnimals(aAllAnimals);  // a failure ends start-up here, with nothing to play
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
    FollowLevelList(true);
    btPause->SetCaption("Pause");
    btPause->SetVisible(false);

    // A slideshow ends here too; a timer still running finds no show at its
    // next tick and stops.
    stSlide->SetVisible(false);
    edSlide->SetVisible(false);
}

// A quiz or a slideshow of an empty level would end at once and tell the
// player nothing: "Start" and "Huftier-Diashow" are offered only while the
// level list has animals. "Start" follows the list while it waits for a
// quiz (`startIdle`) or was greyed for want of animals, not after a quiz or
// a slideshow has ended.
void TfWildrix::FollowLevelList(bool startIdle)
{
    const bool animals = !aLevelAnimals.empty();
    mFileSlideshow->SetEnabled(animals);
    if (startIdle || bStartAwaitsAnimals) {
        btStart->SetEnabled(animals);
        bStartAwaitsAnimals = !animals;
    }
}
