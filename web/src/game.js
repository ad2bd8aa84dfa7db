// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz and the slideshow as the window plays them, on plain data: every
// command changes the state and returns the message boxes to show. The
// screen draws the state; the page's timer calls tick() while timerEnabled.
var WildrixGame = (function () {
    "use strict";
    var Texts = typeof WildrixTexts !== "undefined" ? WildrixTexts : require("./texts.js");
    var Rules = typeof WildrixRules !== "undefined" ? WildrixRules : require("./rules.js");

    // `random(bound)` gives a uniform integer 0 <= r < bound.
    function Game(animals, random) {
        this.all = animals;
        this.random = random;
        this.players = 1;
        this.level = "2";
        this.shortNamesChecked = true;
        this.shortNamesEnabled = true;
        this.pace = 1500;
        this.questions = 0;
        this.question1 = 0;
        this.question2 = 0;
        this.correct1 = 0;
        this.correct2 = 0;
        this.judged1 = 0;
        this.animal = 0;
        this.turn = 1;
        this.verdict = "";
        this.verdictRight = false;
        this.rightName = "";
        this.quizLabel = "";
        this.score1 = "";
        this.score2 = "";
        this.caption = Texts.start;
        this.startEnabled = true;
        this.startAwaitsAnimals = false;
        this.pauseCaption = Texts.pause;
        this.pauseVisible = false;
        this.settingsEnabled = true;
        this.playersEnabled = true;
        this.levelEnabled = true;
        this.slideshowCommandEnabled = true;
        this.slideVisible = false;
        this.slideLabel = "";
        this.slideName = "";
        this.picture = null;
        this.timerEnabled = false;
        this.selectLevelAnimals();
        this.newQuiz();
    }

    Game.prototype.shortNames = function () {
        return Rules.shortNamesInForce(this.shortNamesChecked, this.level);
    };

    Game.prototype.nameOf = function (animal) {
        return Rules.animalName(animal, this.shortNames());
    };

    Game.prototype.fillAnswerList = function () {
        this.entries = Rules.answerEntries(this.levelAnimals, this.shortNamesChecked, this.level);
        this.selected = 0;
    };

    Game.prototype.selectLevelAnimals = function () {
        this.levelAnimals = Rules.levelList(this.all, this.level);
        this.done = this.levelAnimals.map(function () { return false; });
        this.fillAnswerList();
    };

    // A quiz or a slideshow of an empty level would end at once and tell the
    // player nothing: both are offered only while the level has animals.
    Game.prototype.followLevelList = function (startIdle) {
        var animals = this.levelAnimals.length > 0;
        this.slideshowCommandEnabled = animals;
        if (startIdle || this.startAwaitsAnimals) {
            this.startEnabled = animals;
            this.startAwaitsAnimals = !animals;
        }
    };

    // "Neuer Quiz"; it ends a slideshow too.
    Game.prototype.newQuiz = function () {
        this.done = this.done.map(function () { return false; });
        this.quizLabel = "";
        this.score1 = "";
        this.score2 = "";
        this.verdict = "";
        this.rightName = "";
        this.selected = 0;
        this.picture = null;
        this.settingsEnabled = true;
        this.playersEnabled = true;
        this.levelEnabled = true;
        this.caption = Texts.start;
        this.followLevelList(true);
        this.pauseCaption = Texts.pause;
        this.pauseVisible = false;
        this.slideVisible = false;
        this.timerEnabled = false;
        return [];
    };

    Game.prototype.select = function (index) {
        if (index >= 0 && index < this.entries.length)
            this.selected = index;
    };

    Game.prototype.press = function () {
        if (!this.startEnabled)
            return [];
        switch (this.caption) {
        case Texts.start:
            this.startQuiz();
            return this.ask();
        case Texts.question:
            return this.ask();
        case Texts.answer:
            return this.judge();
        case Texts.stop:
            return this.endSlideshow(Texts.slideshowStoppedText);
        }
        return [];
    };

    Game.prototype.startQuiz = function () {
        this.timerEnabled = false;
        this.settingsEnabled = false;
        this.questions = this.levelAnimals.length;
        this.question1 = this.question2 = this.correct1 = this.correct2 = this.judged1 = 0;
        this.score1 = "";
        if (this.players === 2) {
            this.score2 = "";
            if (this.questions % 2 !== 0)
                --this.questions;  // both players get as many questions
        }
        this.turn = 1;
    };

    // Unasked animals among the first `questions`: with two players and an
    // odd level the last is never asked; a level of one animal still asks it.
    Game.prototype.unasked = function () {
        var reach = Math.min(Math.max(this.questions, 1), this.done.length);
        var unasked = [];
        for (var i = 0; i < reach; ++i) {
            if (!this.done[i])
                unasked.push(i);
        }
        return unasked;
    };

    Game.prototype.ask = function () {
        var unasked = this.unasked();
        if (unasked.length === 0)
            return this.endQuiz();
        if (this.players === 2 && this.turn === 2)
            ++this.question2;
        else
            ++this.question1;
        this.quizLabel = Texts.quizLabelPrefix + (this.question1 + this.question2) + " / " + this.questions;
        this.animal = unasked[this.random(unasked.length)];
        this.done[this.animal] = true;
        this.picture = this.levelAnimals[this.animal];
        this.verdict = "";
        this.rightName = "";
        this.caption = Texts.answer;
        return [];
    };

    Game.prototype.judge = function () {
        var expected = this.nameOf(this.levelAnimals[this.animal]);
        var right = this.entries[this.selected] === expected;
        if (right) {
            if (this.turn === 1)
                ++this.correct1;
            else
                ++this.correct2;
            this.verdict = Texts.right;
        } else {
            this.verdict = Texts.wrong;
            this.rightName = Texts.rightNamePrefix + expected;
        }
        this.verdictRight = right;
        if (this.turn === 1)
            ++this.judged1;
        this.score1 = Rules.scoreText(this.correct1, this.question1);
        if (this.players === 2) {
            if (this.question2 !== 0)
                this.score2 = Rules.scoreText(this.correct2, this.question2);
            this.turn = this.turn === 1 ? 2 : 1;
        }
        if (this.question1 + this.question2 < this.questions && this.unasked().length > 0) {
            this.caption = Texts.question;
            return [];
        }
        return this.endQuiz();
    };

    Game.prototype.quizOver = function () {
        return this.caption === Texts.start && !this.startEnabled && this.question1 > 0;
    };

    Game.prototype.endQuiz = function () {
        this.settingsEnabled = true;
        this.caption = Texts.start;
        this.startEnabled = false;
        return [{ title: Texts.quizEndTitle, text: Texts.quizEndText }];
    };

    Game.prototype.setPlayers = function (players) {
        if (this.settingsEnabled && this.playersEnabled)
            this.players = players;
    };

    Game.prototype.setLevel = function (level) {
        if (!this.settingsEnabled || !this.levelEnabled || level === this.level)
            return;  // the asked-flags stay
        if (level === "4") {
            this.shortNamesChecked = false;
            this.shortNamesEnabled = false;
        } else {
            this.shortNamesEnabled = true;
        }
        this.level = level;
        this.selectLevelAnimals();
        this.followLevelList(this.caption === Texts.start && this.startEnabled);
    };

    Game.prototype.toggleShortNames = function () {
        if (!this.settingsEnabled || !this.shortNamesEnabled)
            return;
        this.shortNamesChecked = !this.shortNamesChecked;
        this.fillAnswerList();
    };

    // True when the pace changed, so that a running countdown starts over.
    Game.prototype.setPace = function (milliseconds) {
        if (!this.settingsEnabled || milliseconds === this.pace)
            return false;
        this.pace = milliseconds;
        return true;
    };

    Game.prototype.slideshow = function () {
        if (!this.slideshowCommandEnabled)
            return [];
        this.newQuiz();
        this.playersEnabled = false;
        this.levelEnabled = false;
        this.questions = this.levelAnimals.length;
        this.question1 = 0;
        this.slideLabel = "";
        this.slideName = "";
        this.slideVisible = true;
        this.caption = Texts.stop;
        this.startEnabled = true;
        this.pauseCaption = Texts.pause;
        this.pauseVisible = true;
        this.timerEnabled = true;
        return [];
    };

    Game.prototype.tick = function () {
        if (this.caption !== Texts.stop || !this.timerEnabled) {
            this.timerEnabled = false;
            return [];
        }
        ++this.question1;
        if (this.question1 > this.questions) {
            return this.endSlideshow(this.level === "4" ? Texts.slideshowEndTextLevel4
                                                        : Texts.slideshowEndText);
        }
        var animal = this.levelAnimals[this.question1 - 1];
        this.slideLabel = Texts.slideLabelPrefix + this.question1 + " / " + this.questions;
        this.slideName = this.nameOf(animal);
        this.picture = animal;
        return [];
    };

    Game.prototype.pause = function () {
        if (!this.pauseVisible)
            return;
        if (this.pauseCaption === Texts.pause) {
            this.timerEnabled = false;
            this.pauseCaption = Texts.resume;
        } else {
            this.pauseCaption = Texts.pause;
            this.timerEnabled = true;  // a full interval to the next slide
        }
    };

    Game.prototype.endSlideshow = function (text) {
        this.timerEnabled = false;
        this.playersEnabled = true;
        this.levelEnabled = true;
        this.slideVisible = false;
        this.startEnabled = false;  // its caption stays "Stop"
        this.pauseVisible = false;
        return [{ title: Texts.slideshowEndTitle, text: text }];
    };

    return { Game: Game };
})();
if (typeof module !== "undefined") module.exports = WildrixGame;
