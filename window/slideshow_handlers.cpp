// SPDX-License-Identifier: GPL-3.0-or-later
// The slideshow: every picture of the level with its name, one per tick.
#include "platform/dialogs.h"
#include "wildrix_form.h"
#include "wildrix_routines.h"

void TfWildrix::mFileSlideshowClick(TObject*)
{
    mFileNew->Click();
    mSettingsPlayers->SetEnabled(false);
    mSettingsLevel->SetEnabled(false);
    iQuestions = static_cast<int>(aLevelAnimals.size());
    iQuestion1 = 0;
    stSlide->SetCaption("");
    edSlide->SetText("");
    stSlide->SetVisible(true);
    edSlide->SetVisible(true);
    btStart->SetCaption("Stop");
    btStart->SetEnabled(true);
    btPause->SetCaption("Pause");
    btPause->SetVisible(true);
    // Already running when chosen again: the new show starts at the next tick.
    tiWildrix->SetEnabled(true);
}

void TfWildrix::tiWildrixTimer(TObject*)
{
    if (btStart->Caption() != "Stop") {
        tiWildrix->SetEnabled(false);  // "Neuer Quiz" ended the show
        return;
    }
    ++iQuestion1;
    if (iQuestion1 > iQuestions) {
        EndSlideshow(cLevel == '4' ? "Alle Huftierbilder wurden angezeigt"
                                   : "Alle Huftierbilder (für diesen Level) wurden angezeigt");
        return;
    }
    const int index = iQuestion1 - 1;
    stSlide->SetCaption("DIASHOW: Huftier " + std::to_string(iQuestion1) + " / " +
                        std::to_string(iQuestions));
    edSlide->SetText(AnimalName(aLevelAnimals, index));
    AnnounceSlide();  // the name is shown also when the picture fails
    try {
        LoadAnimalPicture(*imAnimal, aLevelAnimals.at(static_cast<std::size_t>(index)));
    } catch (...) {
        // The previous animal's photo must not stand above this one's name.
        imAnimal->ClearPicture();
        throw;
    }
    imAnimal->SetAccessibleDescription(edSlide->Text());
}

void TfWildrix::btPauseClick(TObject*)
{
    if (btPause->Caption() == "Pause") {
        tiWildrix->SetEnabled(false);
        btPause->SetCaption("Weiter");
    } else {
        btPause->SetCaption("Pause");
        tiWildrix->SetEnabled(true);  // a full interval to the next slide
    }
}

void TfWildrix::StopSlideshow()
{
    EndSlideshow("Die Diashow wurde vom Benutzer abgebrochen");
}

void TfWildrix::EndSlideshow(const std::string& text)
{
    tiWildrix->SetEnabled(false);
    ShowMessageBox("Ende der Diashow", text);
    mSettingsPlayers->SetEnabled(true);
    mSettingsLevel->SetEnabled(true);
    stSlide->SetVisible(false);
    edSlide->SetVisible(false);
    btStart->SetEnabled(false);  // its caption stays "Stop"
    btPause->SetVisible(false);
}
