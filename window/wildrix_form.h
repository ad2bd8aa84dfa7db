// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/quiz_animal.h"
#include "platform/form.h"

#include <string>

// The quiz window. Its public members are the window's menu items, controls
// and event handlers; the quiz state is private.
class TfWildrix : public TForm {
public:
    TfWildrix();

    TMainMenu* mMenu;
    TMenuItem* mFile;
    TMenuItem* mFileNew;
    TMenuItem* mFileSlideshow;
    TMenuItem* mFileExit;
    TMenuItem* mSettings;
    TMenuItem* mSettingsPlayers;
    TMenuItem* mSettingsPlayers1;
    TMenuItem* mSettingsPlayers2;
    TMenuItem* mSettingsLevel;
    TMenuItem* mSettingsLevel1;
    TMenuItem* mSettingsLevel2;
    TMenuItem* mSettingsLevel3;
    TMenuItem* mSettingsLevel4;
    TMenuItem* mSettingsShortNames;
    TMenuItem* MenuItem1;
    TMenuItem* mSettingsSlideshow;
    TMenuItem* mSettingsSlideshow1;
    TMenuItem* mSettingsSlideshow2;
    TMenuItem* mSettingsSlideshow3;
    TMenuItem* mSettingsSlideshow4;
    TMenuItem* mHelp;
    TMenuItem* mHelpHelp;
    TMenuItem* mHelpAbout;
    TImage* imAnimal;
    TStaticText* stQuiz;
    // Besides the typed name, its colour holds the turn: clAqua means player one is to answer.
    TEdit* edName1;
    TEdit* edName2;
    TEdit* edScore1;
    TEdit* edScore2;
    // Its text is what JudgeAnswer compares with the expected name; index 0 is the entry for no
    // answer.
    TComboBox* cobAnimals;
    TEdit* edAnswer;
    TEdit* edAnswer2;
    TStaticText* stSlide;
    TEdit* edSlide;
    // Its caption is the quiz state: "Start", "Frage", "Antwort" or "Stop" selects the branch in
    // btStartClick, so rewording a caption changes the behaviour.
    TButton* btStart;
    TButton* btPause;
    // Drives the slideshow, one slide per tick; a tick that finds btStart not at "Stop" turns it
    // off.
    TTimer* tiWildrix;

    void FormCreate(TObject* Sender);
    void mFileNewClick(TObject* Sender);
    void mFileSlideshowClick(TObject* Sender);
    void mFileExitClick(TObject* Sender);
    void mSettingsPlayers1Click(TObject* Sender);
    void mSettingsPlayers2Click(TObject* Sender);
    void mSettingsLevel1Click(TObject* Sender);
    void mSettingsLevel2Click(TObject* Sender);
    void mSettingsLevel3Click(TObject* Sender);
    void mSettingsLevel4Click(TObject* Sender);
    void mSettingsShortNamesClick(TObject* Sender);
    void mSettingsSlideshow1Click(TObject* Sender);
    void mSettingsSlideshow2Click(TObject* Sender);
    void mSettingsSlideshow3Click(TObject* Sender);
    void mSettingsSlideshow4Click(TObject* Sender);
    void mHelpHelpClick(TObject* Sender);
    void mHelpAboutClick(TObject* Sender);
    void btStartClick(TObject* Sender);
    void btPauseClick(TObject* Sender);
    void tiWildrixTimer(TObject* Sender);

private:
    friend class TfWildrixProbe;  // tests read the state

    void CreateMenu();
    void CreateControls();
    void ConnectHandlers();
    void SetUpKeyboardAndScreenReader();
    // What a seeing player reads after the change, said to a screen reader.
    void AnnounceQuestion();
    void AnnounceVerdict();
    void AnnounceSlide();
    std::string PlayerName(const TEdit* field, int player) const;

    void StartQuiz();
    void AskQuestion();
    void JudgeAnswer();
    void EndQuiz();
    void StopSlideshow();
    void EndSlideshow(const std::string& text);
    void SelectLevel(TMenuItem* item, char level);
    void SelectPace(TMenuItem* item, int milliseconds);
    bool PlayerOnesTurn() const;
    void FollowLevelList(bool startIdle);

    // 0 until FormCreate has loaded the catalogue, then 1 or 2.
    int iPlayers = 0;
    // Questions or slides in the current run. With two players an odd count is lowered by one: 5
    // animals give 4 questions.
    int iQuestions = 0;
    // Questions put to player one; during a slideshow, the number of the current slide, counted
    // from 1.
    int iQuestion1 = 0;
    int iQuestion2 = 0;
    int iCorrect1 = 0;
    int iCorrect2 = 0;
    // Index into aLevelAnimals of the animal last drawn for a question.
    int iAnimal = 0;
    char cLevel = '\0';
    TQuizAnimals aAllAnimals;
    TQuizAnimals aLevelAnimals;
    // Runs parallel to aLevelAnimals, one flag per animal. AskQuestion sets the flag before the
    // picture loads, so an animal whose picture fails is not drawn again in the same quiz.
    TQuizAnimalsDone aAnimalsDone;
    bool bStartAwaitsAnimals = false;  // "Start" greyed for an empty level list
};

extern TfWildrix* fWildrix;

// The window's size as it comes up, in its own pixels, menu bar included.
TBounds QuizWindowBounds();
