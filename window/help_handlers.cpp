// SPDX-License-Identifier: GPL-3.0-or-later
// The "Hilfe" menu and leaving the program.
#include "platform/dialogs.h"
#include "wildrix_form.h"

// Answers the help menu with fixed German texts in message boxes and closes the window on
// "Verlassen"; the handlers leave the quiz state as it is.
void TfWildrix::mHelpHelpClick(TObject*)
{
    ShowMessageBox("\"Wildrix\" Hilfe",
                   "Anzahl der Spieler und Level wählen. Mit \"Start\" resp. \"Frage\" wird das "
                   "Huftier angezeigt. Seinen Namen auswählen und \"Antwort\" drücken. "
                   "Huftier-Kurznamen gelten nicht für Level 4. \"Neuer Quiz\" macht die "
                   "Einstellungen wieder verfügbar.");
}

void TfWildrix::mHelpAboutClick(TObject*)
{
    ShowMessageBox("Über \"Wildrix\"",
                   "Wildrix für 1 oder 2 Spieler.\r\n\r\nVersion 1.0, Juni 2020");
}

void TfWildrix::mFileExitClick(TObject*) { Close(); }
