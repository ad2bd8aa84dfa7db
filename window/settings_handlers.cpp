// SPDX-License-Identifier: GPL-3.0-or-later
// The "Einstellungen" menu: players, level, short names and slideshow pace.
#include "wildrix_form.h"
#include "wildrix_routines.h"

// Applies the settings menu to the quiz state. Items of a group are kept exclusive by hand:
// choosing one checks it and unchecks its siblings. The player handlers set iPlayers, which
// StartQuiz and JudgeAnswer read; SelectLevel rebuilds the level list and its asked-flags;
// SelectPace sets the slideshow timer. StartQuiz disables the menu, so the player count and the
// level list do not change under a running quiz.
void TfWildrix::mSettingsPlayers1Click(TObject*)
{
    mSettingsPlayers1->SetChecked(true);
    mSettingsPlayers2->SetChecked(false);
    edName2->SetEnabled(false);
    edScore2->SetEnabled(false);
    iPlayers = 1;
}

void TfWildrix::mSettingsPlayers2Click(TObject*)
{
    mSettingsPlayers2->SetChecked(true);
    mSettingsPlayers1->SetChecked(false);
    edName2->SetEnabled(true);
    edScore2->SetEnabled(true);
    iPlayers = 2;
}

void TfWildrix::mSettingsLevel1Click(TObject*) { SelectLevel(mSettingsLevel1, '1'); }
void TfWildrix::mSettingsLevel2Click(TObject*) { SelectLevel(mSettingsLevel2, '2'); }
void TfWildrix::mSettingsLevel3Click(TObject*) { SelectLevel(mSettingsLevel3, '3'); }
void TfWildrix::mSettingsLevel4Click(TObject*) { SelectLevel(mSettingsLevel4, '4'); }

void TfWildrix::SelectLevel(TMenuItem* item, char level)
{
    if (item->Checked())
        return;  // the asked-flags stay
    for (TMenuItem* levelItem : {mSettingsLevel1, mSettingsLevel2, mSettingsLevel3, mSettingsLevel4})
        levelItem->SetChecked(levelItem == item);
    if (level == '4') {
        // Short names never apply at level 4.
        mSettingsShortNames->SetChecked(false);
        mSettingsShortNames->SetEnabled(false);
    } else {
        // Leaving level 4 enables the item again but does not check it, so short names stay off
        // until chosen.
        mSettingsShortNames->SetEnabled(true);
    }
    cLevel = level;
    SelectLevelAnimals(aAllAnimals, cLevel, aLevelAnimals, aAnimalsDone);
    // An ended quiz also shows "Start", but greyed. Testing the caption alone would enable the
    // button again without the reset that Neuer Quiz does.
    FollowLevelList(btStart->Caption() == "Start" && btStart->Enabled());
}

void TfWildrix::mSettingsShortNamesClick(TObject*)
{
    mSettingsShortNames->SetChecked(!mSettingsShortNames->Checked());
    // The names offered change with the flag, the level's animals do not, so only the answer list
    // is refilled.
    FillAnimalList(aLevelAnimals);
}

void TfWildrix::mSettingsSlideshow1Click(TObject*) { SelectPace(mSettingsSlideshow1, 1000); }
void TfWildrix::mSettingsSlideshow2Click(TObject*) { SelectPace(mSettingsSlideshow2, 1500); }
void TfWildrix::mSettingsSlideshow3Click(TObject*) { SelectPace(mSettingsSlideshow3, 2000); }
void TfWildrix::mSettingsSlideshow4Click(TObject*) { SelectPace(mSettingsSlideshow4, 3000); }

void TfWildrix::SelectPace(TMenuItem* item, int milliseconds)
{
    for (TMenuItem* paceItem :
         {mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4})
        paceItem->SetChecked(paceItem == item);
    tiWildrix->SetInterval(milliseconds);  // a running countdown starts over
}
