// SPDX-License-Identifier: GPL-3.0-or-later
// The player's rules against the table of cases that the window's tests
// read too: a rule changed on one side alone fails one of the two.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { table, catalogueBytes } = require("./rule_table.js");
const Records = require("../../web/src/records.js");
const Rules = require("../../web/src/rules.js");
const Texts = require("../../web/src/texts.js");
const { Game } = require("../../web/src/game.js");

// A small seeded generator, so that each case runs over several draws.
function seeded(seed) {
    let state = seed >>> 0;
    return (bound) => {
        state = (state * 1664525 + 1013904223) >>> 0;
        return bound > 0 ? state % bound : 0;
    };
}

function gameFor(c, random) {
    const game = new Game(Records.readAnimals(new Uint8Array(catalogueBytes(c.catalogue))), random);
    for (const level of [].concat(c.level))
        game.setLevel(level);
    if (c.shortNames !== undefined && game.shortNamesChecked !== c.shortNames) {
        assert.ok(game.shortNamesEnabled, `${c.label}: short names cannot be set at level ${c.level}`);
        game.toggleShortNames();
    }
    if (c.players)
        game.setPlayers(c.players);
    return game;
}

const shown = (byteString) => Records.text(byteString);
const boxOf = (key) => ({ title: table.texts[key][0], text: table.texts[key][1] });

test("the window's texts", () => {
    assert.deepEqual(boxOf("quizEnd"), { title: Texts.quizEndTitle, text: Texts.quizEndText });
    assert.deepEqual(boxOf("slideshowEnd"), { title: Texts.slideshowEndTitle, text: Texts.slideshowEndText });
    assert.deepEqual(boxOf("slideshowEndLevel4"), { title: Texts.slideshowEndTitle, text: Texts.slideshowEndTextLevel4 });
    assert.deepEqual(boxOf("slideshowStopped"), { title: Texts.slideshowEndTitle, text: Texts.slideshowStoppedText });
    assert.deepEqual(boxOf("help"), { title: Texts.helpTitle, text: Texts.helpText });
    assert.deepEqual(boxOf("about"), { title: Texts.aboutTitle, text: Texts.aboutText });
});

test("score texts", () => {
    for (const [right, questions, text] of table.scores)
        assert.equal(Rules.scoreText(right, questions), text, `${right} of ${questions}`);
});

test("answer lists", async (t) => {
    for (const c of table.answerLists) {
        await t.test(c.label, () => {
            const game = gameFor(c, seeded(1));
            assert.deepEqual(game.entries.map(shown), c.entries);
            assert.equal(game.selected, 0);
        });
    }
});

function chooseAnswer(game, answer, expected) {
    const entries = game.entries.map(shown);
    let index;
    if (answer === "right")
        index = entries.indexOf(expected);
    else if (answer === "none")
        index = 0;
    else if (answer === "wrong")
        index = entries.findIndex((entry, i) => i > 0 && entry !== expected);
    else
        index = entries.indexOf(answer.entry);
    assert.ok(index >= 0, `no entry for ${JSON.stringify(answer)} (expected "${expected}")`);
    game.select(index);
}

test("games", async (t) => {
    for (const c of table.games) {
        for (const seed of [1, 2, 3]) {
            await t.test(`${c.label} (draw ${seed})`, () => {
                const game = gameFor(c, seeded(seed));
                assert.equal(game.startEnabled, c.startEnabled !== false);
                const asked = new Set();
                for (const [i, step] of c.steps.entries()) {
                    const at = `step ${i + 1}`;
                    assert.equal(game.turn, step.turn, `${at}: turn`);
                    assert.deepEqual(game.press(), [], `${at}: question`);
                    assert.equal(game.quizLabel, step.quiz, at);
                    assert.equal(game.caption, Texts.answer, at);
                    assert.equal(game.verdict, "", at);
                    const animal = game.levelAnimals[game.animal];
                    assert.ok(!asked.has(game.animal), `${at}: ${shown(animal.name)} asked twice`);
                    asked.add(game.animal);
                    const name = shown(game.nameOf(animal));
                    chooseAnswer(game, step.answer, name);
                    const boxes = game.press();
                    assert.equal(game.verdict, step.verdict, at);
                    assert.equal(game.rightName, step.rightName.replace("{name}", name), at);
                    assert.equal(game.score1, step.score1, `${at}: score 1`);
                    assert.equal(game.score2, step.score2, `${at}: score 2`);
                    assert.equal(game.caption, step.button, at);
                    assert.deepEqual(boxes, step.box ? [boxOf(step.box)] : [], at);
                    assert.equal(game.startEnabled, !step.box, at);
                }
                for (const name of c.neverAsked || [])
                    assert.ok(![...asked].some((i) => shown(game.levelAnimals[i].name) === name), `${name} asked`);
            });
        }
    }
});

test("slideshows", async (t) => {
    for (const c of table.slideshows) {
        await t.test(c.label, () => {
            const game = gameFor(c, seeded(1));
            game.slideshow();
            assert.equal(game.caption, Texts.stop);
            assert.ok(game.timerEnabled && game.slideVisible && game.pauseVisible);
            for (const [label, name] of c.slides) {
                assert.deepEqual(game.tick(), []);
                assert.deepEqual([game.slideLabel, shown(game.slideName)], [label, name]);
            }
            const boxes = c.stop ? game.press() : game.tick();
            assert.deepEqual(boxes, [boxOf(c.box)]);
            assert.ok(!game.timerEnabled && !game.slideVisible && !game.pauseVisible && !game.startEnabled);
            assert.equal(game.caption, Texts.stop);
        });
    }
});
