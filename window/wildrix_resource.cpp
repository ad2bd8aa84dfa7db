// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it comes up: controls, geometry, captions and menu.
#include "wildrix_form.h"

namespace {

// The controls are placed by fixed coordinates inside these bounds: the right column ends at x =
// 712 and the picture at y = 410 (10 + 400), so shrinking the width of 723 or the height of 446
// means moving controls in CreateControls too.
constexpr TFormStyle kWindowStyle{
    .bounds = {263, 152, 723, 446},
    .menuBarHeight = 25,
    .fontPixelHeight = 17,
    .maximizable = false,
};

}  // namespace

// Stays null until code outside the constructor assigns it. The catalogue routines dereference it
// without a check, so it must point to a window whose menu and controls exist before they are
// called.
TfWildrix* fWildrix = nullptr;

// Returns the designed bounds from the constant, not the window's present position, so it can be
// called before any window exists.
TBounds QuizWindowBounds() { return kWindowStyle.bounds; }

// The order matters: ConnectHandlers dereferences the menu items, buttons and timer that the two
// Create steps store in the members. FormCreate is not run from here; it is only hooked to
// OnCreate, which therefore has to fire after construction.
TfWildrix::TfWildrix() : TForm(kWindowStyle)
{
    SetCaption("Wildrix");
    CreateMenu();
    CreateControls();
    ConnectHandlers();
    SetUpKeyboardAndScreenReader();
}

void TfWildrix::CreateMenu()
{
    mMenu = CreateMainMenu();
    TMainMenu& m = *mMenu;

    // A null parent puts the submenu on the menu bar itself; the other calls name the submenu they
    // belong to, which must already have been created.
    mFile = m.AddSubmenu(nullptr, "Datei");
    mFileNew = m.AddCommand(mFile, "Neuer Quiz");
    mFileSlideshow = m.AddCommand(mFile, "Huftier-Diashow");
    mFileExit = m.AddCommand(mFile, "Verlassen");

    mSettings = m.AddSubmenu(nullptr, "Einstellungen");
    mSettingsPlayers = m.AddSubmenu(mSettings, "Spieler");
    mSettingsPlayers1 = m.AddCommand(mSettingsPlayers, "1 Spieler");
    mSettingsPlayers2 = m.AddCommand(mSettingsPlayers, "2 Spieler");
    mSettingsLevel = m.AddSubmenu(mSettings, "Schwierigkeit");
    mSettingsLevel1 = m.AddCommand(mSettingsLevel, "Level 1");
    mSettingsLevel2 = m.AddCommand(mSettingsLevel, "Level 2");
    mSettingsLevel3 = m.AddCommand(mSettingsLevel, "Level 3");
    mSettingsLevel4 = m.AddCommand(mSettingsLevel, "Level 4");
    mSettingsShortNames = m.AddCommand(mSettings, "Huftier-Kurznamen");
    MenuItem1 = m.AddSeparator(mSettings);
    mSettingsSlideshow = m.AddSubmenu(mSettings, "Diashow");
    mSettingsSlideshow1 = m.AddCommand(mSettingsSlideshow, "1,0 sec");
    mSettingsSlideshow2 = m.AddCommand(mSettingsSlideshow, "1,5 sec");
    mSettingsSlideshow3 = m.AddCommand(mSettingsSlideshow, "2,0 sec");
    mSettingsSlideshow4 = m.AddCommand(mSettingsSlideshow, "3,0 sec");

    mHelp = m.AddSubmenu(nullptr, "Hilfe");
    mHelpHelp = m.AddCommand(mHelp, "Hilfe");
    mHelpAbout = m.AddCommand(mHelp, "Über");

    // These marks are the starting settings, and CreateControls has to agree with them: one player
    // goes with the disabled second name and score, and "1,5 sec" with the timer interval of 1500.
    // No click handler is connected yet, so setting them runs none.
    mSettingsPlayers1->SetChecked(true);
    mSettingsLevel2->SetChecked(true);
    mSettingsShortNames->SetChecked(true);
    mSettingsSlideshow2->SetChecked(true);
}

void TfWildrix::CreateControls()
{
    imAnimal = CreateImage({10, 10, 400, 400});

    // The labels reach to where the controls below them end (x = 712), so
    // that "DIASHOW: Huftier 999 / 999" fits in the window's bold font.
    stQuiz = CreateStaticText({424, 10, 288, 21});
    stQuiz->SetCaption("QUIZ");
    stQuiz->SetBold(true);

    // Name and score share the column's width: 424 + 188 = 612, a gap of 12, then 624 + 88 = 712.
    edName1 = CreateEdit({424, 56, 188, 31});
    edName1->SetText("Spieler 1");
    edName1->SetColor(clAqua);
    edName1->SetTabStop(false);

    edScore1 = CreateEdit({624, 56, 88, 31});
    edScore1->SetRightAligned(true);
    edScore1->SetReadOnly(true);
    edScore1->SetTabStop(false);

    edName2 = CreateEdit({424, 96, 188, 31});
    edName2->SetText("Spieler 2");
    // Disabled because the menu starts with "1 Spieler" checked.
    edName2->SetEnabled(false);
    edName2->SetTabStop(false);

    edScore2 = CreateEdit({624, 96, 88, 31});
    edScore2->SetRightAligned(true);
    edScore2->SetReadOnly(true);
    edScore2->SetEnabled(false);
    edScore2->SetTabStop(false);

    cobAnimals = CreateComboBox({424, 152, 288, 31});
    cobAnimals->SetItemHeight(23);

    edAnswer = CreateEdit({424, 200, 288, 31});
    edAnswer2 = CreateEdit({424, 240, 288, 31});

    stSlide = CreateStaticText({424, 304, 288, 21});
    stSlide->SetCaption("DIA");
    stSlide->SetBold(true);
    // The slide label, slide field and pause button start hidden, so the window comes up in its
    // quiz layout.
    stSlide->SetVisible(false);

    edSlide = CreateEdit({424, 336, 288, 31});
    edSlide->SetVisible(false);

    // Both buttons end at y = 379 + 31 = 410, level with the bottom edge of the picture.
    btPause = CreateButton({512, 379, 94, 31});
    btPause->SetCaption("Pause");
    btPause->SetVisible(false);

    btStart = CreateButton({618, 379, 94, 31});
    btStart->SetCaption("Start");

    tiWildrix = CreateTimer();
    tiWildrix->SetInterval(1500);

    // Every control listed must exist by now. The name and score fields keep a place in the order
    // although their tab stops are off.
    SetTabOrder({btStart, edName1, edScore1, edName2, edScore2, cobAnimals, edAnswer, edAnswer2,
                 edSlide, btPause});
}

void TfWildrix::ConnectHandlers()
{
    // The returned closure holds its own copies of `this` and the member pointer, so it outlives
    // this local helper. It does not keep the form alive, so the form must exist whenever an event
    // fires.
    auto bind = [this](void (TfWildrix::*handler)(TObject*)) {
        return [this, handler](TObject* sender) { (this->*handler)(sender); };
    };
    OnCreate = bind(&TfWildrix::FormCreate);
    mFileNew->OnClick = bind(&TfWildrix::mFileNewClick);
    mFileSlideshow->OnClick = bind(&TfWildrix::mFileSlideshowClick);
    mFileExit->OnClick = bind(&TfWildrix::mFileExitClick);
    mSettingsPlayers1->OnClick = bind(&TfWildrix::mSettingsPlayers1Click);
    mSettingsPlayers2->OnClick = bind(&TfWildrix::mSettingsPlayers2Click);
    mSettingsLevel1->OnClick = bind(&TfWildrix::mSettingsLevel1Click);
    mSettingsLevel2->OnClick = bind(&TfWildrix::mSettingsLevel2Click);
    mSettingsLevel3->OnClick = bind(&TfWildrix::mSettingsLevel3Click);
    mSettingsLevel4->OnClick = bind(&TfWildrix::mSettingsLevel4Click);
    mSettingsShortNames->OnClick = bind(&TfWildrix::mSettingsShortNamesClick);
    mSettingsSlideshow1->OnClick = bind(&TfWildrix::mSettingsSlideshow1Click);
    mSettingsSlideshow2->OnClick = bind(&TfWildrix::mSettingsSlideshow2Click);
    mSettingsSlideshow3->OnClick = bind(&TfWildrix::mSettingsSlideshow3Click);
    mSettingsSlideshow4->OnClick = bind(&TfWildrix::mSettingsSlideshow4Click);
    mHelpHelp->OnClick = bind(&TfWildrix::mHelpHelpClick);
    mHelpAbout->OnClick = bind(&TfWildrix::mHelpAboutClick);
    btStart->OnClick = bind(&TfWildrix::btStartClick);
    btPause->OnClick = bind(&TfWildrix::btPauseClick);
    tiWildrix->OnTimer = bind(&TfWildrix::tiWildrixTimer);
}
