// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's state on the page. Every text goes in as textContent:
// names come from strangers and are never markup.
var WildrixScreen = (function () {
    "use strict";
    var Texts = typeof WildrixTexts !== "undefined" ? WildrixTexts : require("./texts.js");
    var Records = typeof WildrixRecords !== "undefined" ? WildrixRecords : require("./records.js");

    function Screen(doc, pictures, credits) {
        this.doc = doc;
        this.pictures = pictures;  // full name as the page holds it -> {element, index}
        this.credits = credits;    // full name as text -> credit record
        this.shownPicture = null;
        this.entries = null;
        var ids = ["stQuiz", "edName1", "edName2", "edScore1", "edScore2", "cobAnimals", "edAnswer",
            "edAnswer2", "slide", "stSlide", "edSlide", "btStart", "btPause", "imAnimal", "credit", "turn",
            "player1", "player2", "mSettings", "mSettingsPlayers", "mSettingsLevel", "mSettingsShortNames",
            "mFileSlideshow"];
        for (var i = 0; i < ids.length; ++i)
            this[ids[i]] = doc.getElementById(ids[i]);
        this.pictureToken = 0;
    }

    function setText(element, text) {
        if (element.textContent !== text)
            element.textContent = text;
    }

    Screen.prototype.pictureOf = function (animal) {
        var name = Records.pageName(animal.name);
        return this.pictures.get(name) || null;
    };

    // The picture is decoded into the canvas and its bitmap let go at once:
    // only the picture on screen is held decoded, where an image element
    // would leave every picture shown in the browser's caches.
    Screen.prototype.showPicture = function (animal) {
        var canvas = this.imAnimal;
        var found = animal ? this.pictureOf(animal) : null;
        if (found === this.shownPicture)
            return;
        this.shownPicture = found;
        var token = ++this.pictureToken;
        var self = this;
        canvas.removeAttribute("data-bild");  // set again once the new one is drawn
        if (!found) {
            canvas.hidden = true;
            return;
        }
        var bytes;
        try {
            bytes = Records.base64Bytes(found.element.textContent);
        } catch (e) {
            canvas.hidden = true;  // not base64: no picture
            return;
        }
        createImageBitmap(new Blob([bytes], { type: "image/jpeg" })).then(function (bitmap) {
            if (token === self.pictureToken) {
                canvas.width = bitmap.width;
                canvas.height = bitmap.height;
                canvas.getContext("2d").drawImage(bitmap, 0, 0);
                // At its own size in the window's 400-pixel frame, scaled with
                // the frame; a larger one is fitted.
                canvas.style.width = Math.min(100, bitmap.width / 4) + "%";
                canvas.setAttribute("data-bild", String(found.index));
                canvas.hidden = false;
            }
            bitmap.close();
        }, function () {
            if (token === self.pictureToken)
                canvas.hidden = true;  // not a picture the browser reads
        });
    };

    Screen.prototype.creditText = function (animal) {
        var credit = animal && this.credits.get(Records.pageName(animal.name));
        if (!credit)
            return "";
        return [credit.urheber, credit.lizenz, credit.quelle].filter(function (part) {
            return typeof part === "string" && part !== "";
        }).join(" · ");
    };

    Screen.prototype.fillAnswerList = function (entries) {
        var select = this.cobAnimals;
        while (select.firstChild)
            select.removeChild(select.firstChild);
        var fragment = this.doc.createDocumentFragment();
        for (var i = 0; i < entries.length; ++i) {
            var option = this.doc.createElement("option");
            option.value = String(i);
            option.textContent = Records.text(entries[i]);
            fragment.appendChild(option);
        }
        select.appendChild(fragment);
        this.entries = entries;
    };

    Screen.prototype.playerName = function (player) {
        var name = (player === 1 ? this.edName1 : this.edName2).value.trim();
        return name !== "" ? name : (player === 1 ? Texts.player1 : Texts.player2);
    };

    Screen.prototype.draw = function (game) {
        setText(this.stQuiz, game.quizLabel);
        setText(this.edScore1, game.score1);
        setText(this.edScore2, game.score2);
        this.edName2.disabled = game.players !== 2;
        this.edScore2.classList.toggle("off", game.players !== 2);
        this.player1.classList.toggle("on-turn", game.turn === 1);
        this.player2.classList.toggle("on-turn", game.turn === 2);
        var asking = game.caption === Texts.answer;
        setText(this.turn, game.players === 2 && asking ? "An der Reihe: " + this.playerName(game.turn) : "");

        if (this.entries !== game.entries)
            this.fillAnswerList(game.entries);
        if (this.cobAnimals.selectedIndex !== game.selected)
            this.cobAnimals.selectedIndex = game.selected;

        setText(this.edAnswer, game.verdict);
        this.edAnswer.classList.toggle("right", game.verdictRight);
        this.edAnswer.classList.toggle("wrong", !game.verdictRight);
        setText(this.edAnswer2, Records.text(game.rightName));

        this.slide.hidden = !game.slideVisible;
        setText(this.stSlide, game.slideLabel);
        setText(this.edSlide, Records.text(game.slideName));

        setText(this.btStart, game.caption);
        this.btStart.disabled = !game.startEnabled;
        setText(this.btPause, game.pauseCaption);
        this.btPause.hidden = !game.pauseVisible;

        this.mSettings.disabled = !game.settingsEnabled;
        this.mSettingsPlayers.disabled = !game.playersEnabled;
        this.mSettingsLevel.disabled = !game.levelEnabled;
        this.mSettingsShortNames.disabled = !game.shortNamesEnabled;
        this.mSettingsShortNames.checked = game.shortNamesChecked;
        this.mFileSlideshow.disabled = !game.slideshowCommandEnabled;
        this.checkRadio("players", String(game.players));
        this.checkRadio("level", game.level);
        this.checkRadio("pace", String(game.pace));

        this.showPicture(game.picture);
        // The slideshow names its picture; a question must not give it away.
        var label = game.slideVisible && game.slideName !== "" ? Records.text(game.slideName) : "Huftierbild";
        if (this.imAnimal.getAttribute("aria-label") !== label)
            this.imAnimal.setAttribute("aria-label", label);
        // Under the slide only: a credit's source may name the animal asked.
        setText(this.credit, game.slideVisible && game.picture ? this.creditText(game.picture) : "");
    };

    Screen.prototype.checkRadio = function (name, value) {
        var radios = this.doc.getElementsByName(name);
        for (var i = 0; i < radios.length; ++i)
            radios[i].checked = radios[i].value === value;
    };

    return { Screen: Screen };
})();
if (typeof module !== "undefined") module.exports = WildrixScreen;
