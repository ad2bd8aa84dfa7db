// SPDX-License-Identifier: GPL-3.0-or-later
// The page's commands around a quiz and a slideshow, beyond the rule table:
// what the menus allow when, and how a slideshow ends.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { Game } = require("../../web/src/game.js");

const herd = [
    { name: "Hausrind", shortName: "Rind", levels: "24" },
    { name: "Elch", shortName: "Elch", levels: "34" },
    { name: "Reh", shortName: "Reh", levels: "2" },
];
const first = () => 0;

test("a quiz greys out the settings; its end gives them back", () => {
    const game = new Game(herd, first);
    game.press();
    for (const change of [() => game.setLevel("3"), () => game.setPlayers(2), () => game.toggleShortNames()])
        change();
    assert.deepEqual([game.level, game.players, game.shortNamesChecked, game.setPace(3000)], ["2", 1, true, false]);
    game.press();
    game.press();
    assert.deepEqual(game.press(), [{ title: "Ende dieses Quizes", text: "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden" }]);
    game.setLevel("3");
    assert.equal(game.level, "3");
    assert.equal(game.startEnabled, false, "a level change after the end does not start a quiz");
    game.newQuiz();
    assert.equal(game.startEnabled, true);
});

test("choosing the level in force after a quiz keeps its asked animals", () => {
    const game = new Game(herd, first);
    for (let i = 0; i < 4; ++i)
        game.press();
    assert.deepEqual(game.done, [true, true]);
    game.setLevel("2");
    assert.deepEqual(game.done, [true, true]);
    game.setLevel("4");
    assert.deepEqual(game.done, [false, false]);
});

test("a level without animals offers neither a quiz nor a slideshow", () => {
    const game = new Game(herd, first);
    game.setLevel("1");
    assert.deepEqual([game.startEnabled, game.slideshowCommandEnabled, game.entries], [false, false, ["-Keine Antwort-"]]);
    assert.deepEqual(game.press(), []);
    assert.deepEqual(game.slideshow(), []);
    assert.equal(game.timerEnabled, false);
    game.setLevel("3");
    assert.deepEqual([game.startEnabled, game.slideshowCommandEnabled], [true, true]);
});

test("during a slideshow players and level wait; short names and the pace do not", () => {
    const game = new Game(herd, first);
    game.slideshow();
    game.setLevel("3");
    game.setPlayers(2);
    assert.deepEqual([game.level, game.players], ["2", 1]);
    game.tick();
    game.toggleShortNames();
    assert.equal(game.slideName, "Rind", "the name shown changes from the next slide on");
    assert.deepEqual(game.entries, ["-Keine Antwort-", "Hausrind", "Reh"]);
    assert.equal(game.setPace(1500), false, "the pace in force does not restart the countdown");
    assert.equal(game.setPace(3000), true);
    game.tick();
    assert.equal(game.slideName, "Reh");
});

test("a new quiz or a new slideshow ends the one running", () => {
    const game = new Game(herd, first);
    game.slideshow();
    game.tick();
    game.pause();
    game.newQuiz();
    assert.deepEqual([game.timerEnabled, game.slideVisible, game.pauseVisible, game.caption, game.startEnabled],
        [false, false, false, "Start", true]);
    assert.deepEqual(game.tick(), [], "a tick after it shows nothing");
    game.slideshow();
    game.tick();
    game.tick();
    game.slideshow();
    assert.deepEqual([game.question1, game.slideLabel, game.timerEnabled], [0, "", true]);
    game.tick();
    assert.equal(game.slideLabel, "DIASHOW: Huftier 1 / 2");
    game.press();  // a quiz's "Start" after the show was stopped does nothing
    assert.deepEqual([game.caption, game.startEnabled], ["Stop", false]);
});
