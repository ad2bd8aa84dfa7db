// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz window's own texts, shared by the page's rules and its screen.
var WildrixTexts = (function () {
    "use strict";
    return Object.freeze({
        noAnswer: "-Keine Antwort-",
        right: "Diese Antwort ist richtig!",
        wrong: "Diese Antwort ist falsch!",
        rightNamePrefix: "Richtig: ",
        quizLabelPrefix: "QUIZ: Huftier ",
        slideLabelPrefix: "DIASHOW: Huftier ",
        start: "Start",
        answer: "Antwort",
        question: "Frage",
        stop: "Stop",
        pause: "Pause",
        resume: "Weiter",
        quizEndTitle: "Ende dieses Quizes",
        quizEndText: "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden",
        slideshowEndTitle: "Ende der Diashow",
        slideshowEndText: "Alle Huftierbilder (für diesen Level) wurden angezeigt",
        slideshowEndTextLevel4: "Alle Huftierbilder wurden angezeigt",
        slideshowStoppedText: "Die Diashow wurde vom Benutzer abgebrochen",
        helpTitle: "\"Wildrix\" Hilfe",
        helpText: "Anzahl der Spieler und Level wählen. Mit \"Start\" resp. \"Frage\" wird das " +
            "Huftier angezeigt. Seinen Namen auswählen und \"Antwort\" drücken. " +
            "Huftier-Kurznamen gelten nicht für Level 4. \"Neuer Quiz\" macht die " +
            "Einstellungen wieder verfügbar.",
        aboutTitle: "Über \"Wildrix\"",
        aboutText: "Wildrix für 1 oder 2 Spieler.\r\n\r\nVersion 1.0, Juni 2020",
        player1: "Spieler 1",
        player2: "Spieler 2",
    });
})();
if (typeof module !== "undefined") module.exports = WildrixTexts;
