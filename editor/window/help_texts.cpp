// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/help_texts.h"

#include "wildrix_version.h"

// Supplies the two texts that the window's help handlers show. The guide is fixed HTML, which
// ShowGuide sets once, when it builds its dialog, and which later calls show again. The about text
// is plain, broken into lines by \n, and is put together at each call because the version goes
// into it.
QString GuideText()
{
    // The pieces join into one literal, so each needs its own space at the end where a word
    // follows. Menu names, keys and limits are written out by hand and have to follow the program
    // when it changes. The name limit is one of bytes, hence the remark on umlauts: "Büffel" takes
    // 7 of the 30.
    return QStringLiteral(
        "<h3>Ein Quiz in sechs Schritten</h3>"
        "<ol>"
        "<li><b>Ordner wählen:</b> „Datei“ → „Neuer Katalog …“ und einen leeren Ordner wählen, oder mit "
        "„Katalog öffnen …“ einen vorhandenen Katalog ändern.</li>"
        "<li><b>Fotos hinzufügen:</b> „Bilder hinzufügen …“ (Strg+I), Fotos aus einem Dateimanager oder "
        "Browser in die Tabelle ziehen oder ein Bild mit Strg+V einfügen. Jedes Foto wird eine Zeile; "
        "große Fotos werden auf 400 × 400 Pixel verkleinert, kleinere bleiben, wie sie sind.</li>"
        "<li><b>Namen eintragen:</b> In der Spalte „Name“ steht der volle Name des Tiers, den das Quiz "
        "abfragt; ein Name hat höchstens 30 Zeichen, Umlaute zählen doppelt. Ein „Kurzname“ (etwa „Rind“ "
        "für „Hausrind“) ist freiwillig und macht das Quiz leichter.</li>"
        "<li><b>Level ankreuzen:</b> Die Häkchen in „Level 1“ bis „Level 4“ sagen, in welchen Leveln das "
        "Tier vorkommt. Die Vorschau rechts zeigt die Antwortliste eines Levels so, wie das Quiz sie "
        "anbietet.</li>"
        "<li><b>Speichern und spielen:</b> Strg+S speichert den Katalog, F5 startet das Quiz darauf.</li>"
        "<li><b>Weitergeben:</b> „Datei“ → „Als Quiz-Datei weitergeben …“ schreibt den gespeicherten "
        "Katalog mit seinen Bildern in eine einzige Datei (NAME.wildrix) für E-Mail, USB-Stick oder die "
        "Webseite der Schule. Wer Wildrix hat, spielt sie mit einem Doppelklick; „Datei“ → „Quiz-Datei "
        "öffnen …“ zeigt eine solche Datei hier.</li>"
        "</ol>"
        "<p>In der Tabelle wechseln die Pfeiltasten die Zelle; F2 oder einfach Lostippen ändert sie. Tab "
        "verlässt die Tabelle zum nächsten Bedienelement, wie in den Tabellen des Desktops.</p>"
        "<p>Die Liste „Probleme“ unter der Tabelle nennt, worüber das Quiz stolpern würde; ein Klick auf "
        "einen Eintrag führt zur Zeile. Jeder Schritt lässt sich mit Strg+Z rückgängig machen; auf der "
        "Festplatte ändert sich erst beim Speichern etwas.</p>");
}

QString AboutText()
{
    // arg() puts the version in place of %1. It replaces each occurrence of the lowest-numbered
    // marker, so a percent sign followed by a digit elsewhere in this text could be taken for one
    // too.
    return QStringLiteral(
               "Wildrix-Katalog %1\n"
               "Der Katalog-Editor für das Huftier-Quiz Wildrix.\n\n"
               "Lizenz: GNU General Public License, Version 3 oder neuer (GPL-3+). Das Programm ist "
               "freie Software und kommt ohne jede Gewährleistung.\n\n"
               "Die Bilder des Demo-Katalogs sind Stempel aus Tux Paint (Debian-Paket "
               "tuxpaint-stamps-default), unter der GPL, Version 2 oder neuer; ihre Urheber nennt die "
               "Datei /usr/share/doc/wildrix/copyright.")
        .arg(QString::fromLatin1(kWildrixVersion));
}
