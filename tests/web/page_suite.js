// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz page in one browser: whole games, the slideshow, a phone held
// upright, the keyboard alone, axe-core, requests and hostile names.
"use strict";
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { pathToFileURL } = require("node:url");
const { launch } = require("./browsers.js");
const { makePage } = require("./pages.js");

const HOSTILE = "<img src=x onerror=alert(1)>ä";
// Level 2 holds the first five; short names are on at the start.
const ANIMALS = [
    { name: "Wasserbüffel", short: "Büffel", levels: "124" },
    { name: "Dromedar", short: "Kamel", levels: "24" },
    { name: "Elch", short: "-", levels: "234" },
    { name: HOSTILE, short: "-", levels: "2" },
    { name: "Streifengnu", short: "Gnu", levels: "24" },
    { name: "Reh", short: "-", levels: "3" },
];
const SHORT = new Map(ANIMALS.map((a) => [a.name, a.short.startsWith("-") ? a.name : a.short]));
const CREDITS = [{ name: "Elch", urheber: "Tux Paint", quelle: "tuxpaint-stamps", lizenz: "GPL-2.0-or-later" }];

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

function pageSuite(browserName) {
    describe(`the quiz page in ${browserName}`, { concurrency: false }, () => {
        let browser = null;
        let skip = null;
        let quiz = null;

        before(async () => {
            const launched = await launch(browserName);
            if (!launched.browser) {
                skip = `${browserName} cannot be driven here (${launched.reason}): its tests are skipped`;
                console.log(`SKIPPED: ${skip}`);
                return;
            }
            browser = launched.browser;
            quiz = await makePage(browser, ANIMALS, { credits: CREDITS, title: "Huftiere & <Co>" });
        });
        after(async () => {
            if (browser)
                await browser.close();
            if (quiz)
                fs.rmSync(quiz.folder, { recursive: true, force: true });
        });

        // A page of its own with the requests it makes and the alerts and
        // errors it raises.
        async function open(t, viewport = { width: 1024, height: 700 }) {
            if (skip)
                return t.skip(skip), null;
            const page = await browser.newPage();
            const seen = { requests: [], dialogs: [], errors: [] };
            page.on("request", (request) => seen.requests.push(request.url()));
            page.on("dialog", (dialog) => { seen.dialogs.push(dialog.message()); dialog.dismiss().catch(() => {}); });
            page.on("pageerror", (error) => seen.errors.push(String(error.message || error)));
            await page.setViewport(viewport);
            const url = pathToFileURL(quiz.page).href;
            await page.goto(url);
            page.seen = seen;
            page.url0 = url;
            t.after(() => page.close());
            return page;
        }

        const state = (page) => page.evaluate(() => {
            const text = (id) => document.getElementById(id).textContent;
            const box = document.getElementById("box");
            return {
                quiz: text("stQuiz"), verdict: text("edAnswer"), rightName: text("edAnswer2"),
                score1: text("edScore1"), score2: text("edScore2"), start: text("btStart"),
                startEnabled: !document.getElementById("btStart").disabled, turn: text("turn"),
                slide: document.getElementById("slide").hidden ? null : [text("stSlide"), text("edSlide")],
                pause: document.getElementById("btPause").hidden ? null : text("btPause"),
                box: box.open ? [text("boxTitle"), text("boxText")] : null,
            };
        });

        // The full name of the animal whose picture is on screen, once drawn.
        async function shownAnimal(page) {
            await page.waitForSelector("#imAnimal[data-bild]:not([hidden])", { timeout: 10000 });
            return page.evaluate(() => document.querySelectorAll("script.wildrix-bild")[
                Number(document.getElementById("imAnimal").dataset.bild)].dataset.name);
        }

        const optionTexts = (page) => page.$$eval("#cobAnimals option", (options) => options.map((o) => o.textContent));

        async function choose(page, text) {
            const index = (await optionTexts(page)).indexOf(text);
            assert.ok(index >= 0, `no entry "${text}"`);
            await page.select("#cobAnimals", String(index));
        }

        const waitFor = (page, fn, arg) => page.waitForFunction(fn, { timeout: 15000, polling: 50 }, arg);

        // Plays the question on screen: right when `right`, else "-Keine Antwort-".
        async function answer(page, right, shortNames = true) {
            const animal = await shownAnimal(page);
            assert.ok(animal, "a picture is on screen");
            const name = shortNames ? SHORT.get(animal) : animal;
            await choose(page, right ? name : "-Keine Antwort-");
            await page.click("#btStart");
            return name;
        }

        it("plays a whole game with one player", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            assert.deepEqual(await optionTexts(page), ["-Keine Antwort-", HOSTILE, "Büffel", "Elch", "Gnu", "Kamel"]);
            const asked = new Set();
            const rights = [true, false, false, true, true];
            for (let i = 0; i < 5; ++i) {
                await page.click("#btStart");
                let s = await state(page);
                assert.equal(s.quiz, `QUIZ: Huftier ${i + 1} / 5`);
                assert.equal(s.start, "Antwort");
                assert.equal(s.verdict, "");
                const animal = await shownAnimal(page);
                assert.ok(!asked.has(animal), `${animal} asked twice`);
                asked.add(animal);
                const name = await answer(page, rights[i]);
                s = await state(page);
                assert.equal(s.verdict, rights[i] ? "Diese Antwort ist richtig!" : "Diese Antwort ist falsch!");
                assert.equal(s.rightName, rights[i] ? "" : `Richtig: ${name}`);
                const right = rights.slice(0, i + 1).filter(Boolean).length;
                assert.equal(s.score1, `${[100, 50, 33, 50, 60][i]} %`, `${right} of ${i + 1}`);
                if (i < 4) {
                    assert.equal(s.start, "Frage");
                    assert.equal(s.box, null);
                }
            }
            const end = await state(page);
            assert.deepEqual(end.box, ["Ende dieses Quizes", "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden"]);
            assert.equal(end.start, "Start");
            assert.equal(end.startEnabled, false);
            await page.click("#boxOk");
            await page.click("#menuFile summary");
            await page.click("#mFileNew");
            const fresh = await state(page);
            assert.deepEqual([fresh.quiz, fresh.score1, fresh.startEnabled, fresh.box], ["", "", true, null]);
            assert.deepEqual(page.seen.errors, []);
        });

        it("plays a whole game with two players in turn", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            await page.click("#menuSettings summary");
            await page.click("input[name=players][value='2']");
            await page.click("#menuSettings summary");
            await page.click("#edName2", { count: 3 });
            await page.type("#edName2", "Mia");
            // Five animals: two questions each, the fifth of the level never asked.
            const turns = [];
            for (let i = 0; i < 4; ++i) {
                await page.click("#btStart");
                const s = await state(page);
                assert.equal(s.quiz, `QUIZ: Huftier ${i + 1} / 4`);
                turns.push(s.turn);
                assert.notEqual(await shownAnimal(page), "Streifengnu");
                await answer(page, i !== 1);
            }
            assert.deepEqual(turns, ["An der Reihe: Spieler 1", "An der Reihe: Mia", "An der Reihe: Spieler 1", "An der Reihe: Mia"]);
            const end = await state(page);
            assert.deepEqual([end.score1, end.score2], ["100 %", "50 %"]);
            assert.equal(end.box[0], "Ende dieses Quizes");
        });

        it("shows the slideshow, holds it on pause and ends it on stop", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            await page.click("#menuSettings summary");
            await page.click("input[name=pace][value='1000']");
            await page.click("#menuFile summary");
            await page.click("#mFileSlideshow");
            let s = await state(page);
            assert.deepEqual([s.start, s.pause, s.slide], ["Stop", "Pause", ["", ""]]);
            await waitFor(page, () => document.getElementById("stSlide").textContent === "DIASHOW: Huftier 1 / 5");
            assert.equal((await state(page)).slide[1], "Büffel");
            assert.equal(await shownAnimal(page), "Wasserbüffel");
            await page.click("#btPause");
            const held = (await state(page)).slide;
            assert.equal((await state(page)).pause, "Weiter");
            await new Promise((resolve) => setTimeout(resolve, 1600));
            assert.deepEqual((await state(page)).slide, held, "no slide while paused");
            await page.click("#btPause");
            const next = held[0] === "DIASHOW: Huftier 1 / 5" ? 2 : 3;
            await waitFor(page, (n) => document.getElementById("stSlide").textContent === `DIASHOW: Huftier ${n} / 5`, next);
            await page.click("#btStart");
            s = await state(page);
            assert.deepEqual(s.box, ["Ende der Diashow", "Die Diashow wurde vom Benutzer abgebrochen"]);
            assert.deepEqual([s.start, s.startEnabled, s.pause, s.slide], ["Stop", false, null, null]);
            await page.click("#boxOk");
            const label = (await state(page)).quiz;
            await new Promise((resolve) => setTimeout(resolve, 1200));
            assert.equal((await state(page)).quiz, label, "the show stays stopped");
        });

        it("plays on a phone held upright, by touch, without sideways scrolling", async (t) => {
            const page = await open(t, { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
            if (!page)
                return;
            const fits = () => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);
            // Every target a finger needs, at least 44 by 44 CSS pixels.
            const small = () => page.evaluate(() => [...document.querySelectorAll("button, select, summary, .items label, input[type=text]")]
                .filter((e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden")
                .map((e) => [e.id || e.textContent.trim(), e.getBoundingClientRect()])
                .filter(([, r]) => r.width > 0 && (r.width < 44 || r.height < 44))
                .map(([name, r]) => `${name} ${Math.round(r.width)}x${Math.round(r.height)}`));
            assert.ok(await fits());
            assert.deepEqual(await small(), []);
            await page.tap("#btStart");
            await page.tap("#cobAnimals");
            await answer(page, false);
            assert.equal((await state(page)).verdict, "Diese Antwort ist falsch!");
            assert.ok(await fits(), "no sideways scrolling with a verdict and the right name");
            await page.tap("#menuSettings summary");
            assert.ok(await fits());
            assert.deepEqual(await small(), []);
            await page.tap("#menuHelp summary");
            await page.tap("#mHelpAbout");
            assert.ok(await fits());
            assert.deepEqual(await small(), []);
            await page.tap("#boxOk");
            assert.equal((await state(page)).box, null);
        });

        // The projector's own screen, and the common projectors and laptops
        // whose height is what limits the window.
        for (const [width, height, frame] of [[1920, 1080, 800], [1280, 800, 600], [1024, 768, 500]]) {
            it(`keeps the window's layout where it fits, whole, at ${width} x ${height}`, async (t) => {
                const page = await open(t, { width, height });
                if (!page)
                    return;
                await page.click("#btStart");
                const layout = await page.evaluate(() => {
                    const picture = document.querySelector(".frame").getBoundingClientRect();
                    const panel = document.querySelector(".panel").getBoundingClientRect();
                    const start = document.getElementById("btStart").getBoundingClientRect();
                    return { picture: [picture.left, picture.width], panel: [panel.left, panel.right, panel.bottom],
                        start: start.bottom, width: innerWidth, height: innerHeight,
                        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] };
                });
                assert.ok(layout.panel[0] > layout.picture[0] + layout.picture[1], "the column beside the picture");
                assert.ok(layout.picture[1] > frame, `the picture's frame scaled up (${layout.picture[1]})`);
                assert.ok(layout.panel[1] <= layout.width && layout.panel[2] <= layout.height, "nothing cut");
                assert.ok(layout.start <= layout.height, `the main button on screen (${layout.start})`);
                assert.deepEqual([layout.scroll[0] <= layout.width, layout.scroll[1] <= layout.height], [true, true],
                    `no scrolling (${layout.scroll})`);
            });
        }

        it("plays with the keyboard alone", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim());
            async function tabTo(target, backwards = false) {
                for (let i = 0; i < 30; ++i) {
                    if (await focused() === target)
                        return;
                    if (backwards) {
                        await page.keyboard.down("Shift");
                        await page.keyboard.press("Tab");
                        await page.keyboard.up("Shift");
                    } else {
                        await page.keyboard.press("Tab");
                    }
                }
                assert.fail(`Tab never reaches ${target}`);
            }
            await tabTo("btStart");
            await page.keyboard.press("Enter");
            for (let i = 0; i < 5; ++i) {
                const animal = await shownAnimal(page);
                const entries = await optionTexts(page);
                await tabTo("cobAnimals", true);
                const from = await page.$eval("#cobAnimals", (s) => s.selectedIndex);
                const to = i % 2 === 0 ? entries.indexOf(SHORT.get(animal)) : 0;
                for (let k = from; k !== to; k += to > from ? 1 : -1)
                    await page.keyboard.press(to > from ? "ArrowDown" : "ArrowUp");
                assert.equal(await page.$eval("#cobAnimals", (s) => s.selectedIndex), to);
                // Return in the list answers too, as the window's default button does.
                if (i % 2 === 0)
                    await tabTo("btStart");
                await page.keyboard.press("Enter");
                assert.equal((await state(page)).verdict, i % 2 === 0 ? "Diese Antwort ist richtig!" : "Diese Antwort ist falsch!");
                if (i < 4)
                    await page.keyboard.press("Enter");
            }
            assert.equal((await state(page)).score1, "60 %");
            assert.equal(await focused(), "boxOk");
            await page.keyboard.press("Enter");
            assert.equal((await state(page)).box, null);
            // The menus too: "Hilfe" > "Hilfe", closed with Escape.
            await tabTo("Hilfe", true);
            await page.keyboard.press("Enter");
            await page.keyboard.press("Tab");
            assert.equal(await focused(), "mHelpHelp");
            await page.keyboard.press("Enter");
            assert.equal((await state(page)).box[0], "\"Wildrix\" Hilfe");
            await page.keyboard.press("Escape");
            assert.equal((await state(page)).box, null);
            // And the settings: "Level 3" with the arrow keys.
            await tabTo("Einstellungen", true);
            await page.keyboard.press("Enter");
            await page.keyboard.press("Tab");
            await page.keyboard.press("Tab");
            assert.equal(await page.evaluate(() => document.activeElement.value), "2");
            await page.keyboard.press("ArrowDown");
            assert.deepEqual(await optionTexts(page), ["-Keine Antwort-", "Elch", "Reh"]);
            await page.keyboard.press("Escape");
            assert.equal(await page.evaluate(() => document.querySelector("#menuSettings").open), false);
        });

        it("gives axe-core nothing to find", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            await page.evaluate(axeSource);
            const check = async (what) => {
                const violations = await page.evaluate(async () => {
                    const result = await window.axe.run(document, { resultTypes: ["violations"] });
                    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
                });
                assert.deepEqual(violations, [], what);
            };
            await check("at the start");
            await page.click("#btStart");
            await answer(page, false);
            await check("after a wrong answer");
            // Text on a phone is small enough to need 4.5 : 1.
            await page.setViewport({ width: 360, height: 640 });
            await check("after a wrong answer on a phone");
            await page.setViewport({ width: 1024, height: 700 });
            await page.click("#menuSettings summary");
            await check("with the settings open during a quiz");
            await page.click("#menuHelp summary");
            await page.click("#mHelpAbout");
            await check("with the about box open");
            await page.click("#boxOk");
            await page.click("#menuFile summary");
            await page.click("#mFileSlideshow");
            await waitFor(page, () => document.getElementById("stSlide").textContent !== "");
            await check("during the slideshow");
            await page.setViewport({ width: 360, height: 640 });
            await check("on a phone");
        });

        it("makes no request and forbids them", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            for (let i = 0; i < 5; ++i) {
                await page.click("#btStart");
                await answer(page, i % 2 === 0);
            }
            const outside = page.seen.requests.filter((url) => url !== page.url0 && !url.startsWith("data:"));
            assert.deepEqual(outside, []);
            const blocked = await page.evaluate(() => new Promise((resolve) => {
                document.addEventListener("securitypolicyviolation", (e) => resolve(e.effectiveDirective), { once: true });
                fetch("http://127.0.0.1:9/").catch(() => {});
                setTimeout(() => resolve(null), 3000);
            }));
            assert.equal(blocked, "connect-src");
        });

        it("shows a name with markup as text and runs nothing", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            await page.click("#menuSettings summary");
            await page.click("#mSettingsShortNames");
            await page.click("#menuSettings summary");
            // Ask until the hostile animal comes up; a wrong answer names it.
            for (let i = 0; i < 5; ++i) {
                await page.click("#btStart");
                const animal = await shownAnimal(page);
                await answer(page, false, false);
                if (animal === HOSTILE)
                    break;
            }
            assert.equal((await state(page)).rightName, `Richtig: ${HOSTILE}`);
            assert.equal(await page.$$eval("img", (images) => images.length), 0);
            assert.ok((await optionTexts(page)).includes(HOSTILE));
            assert.equal(await page.evaluate(() => document.title), "Huftiere & <Co>");
            assert.deepEqual(page.seen.dialogs, []);
            assert.deepEqual(page.seen.errors, []);
        });

        it("names its picture credits and the player's licence in Über", async (t) => {
            const page = await open(t);
            if (!page)
                return;
            await page.click("#menuHelp summary");
            await page.click("#mHelpAbout");
            const about = await page.evaluate(() => [document.getElementById("boxTitle").textContent,
                document.getElementById("boxText").textContent, document.getElementById("boxMore").textContent]);
            assert.equal(about[0], "Über \"Wildrix\"");
            assert.equal(about[1], "Wildrix für 1 oder 2 Spieler.\r\n\r\nVersion 1.0, Juni 2020");
            assert.match(about[2], /Elch – Tux Paint – tuxpaint-stamps – GPL-2\.0-or-later/);
            assert.match(about[2], /GPL-3\.0-or-later/);
            assert.match(about[2], /Quelltext/);
        });
    });
}

module.exports = { pageSuite };
