// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz page inside a frame whose parent offers the SCORM 1.2 API through
// scorm-again, as a learning platform does, served from the loopback.
"use strict";
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { launch } = require("./browsers.js");
const { makePage, buildPackage } = require("./pages.js");
const { zipEntries } = require("./zip_entries.js");

const ANIMALS = [
    { name: "Hausrind", short: "Rind", levels: "2" },
    { name: "Dromedar", short: "Kamel", levels: "2" },
    { name: "Elch", short: "-", levels: "2" },
    { name: "Streifengnu", short: "Gnu", levels: "2" },
];
const SHORT = new Map(ANIMALS.map((a) => [a.name, a.short.startsWith("-") ? a.name : a.short]));

// The platform's page: its API records every call; ?api= makes it one that
// answers errors, one that throws, or none at all.
const LMS_PAGE = `<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>Lernplattform</title>
<script src="/scorm12.js"></script><script src="/lms.js"></script></head>
<body><iframe id="sco" title="Quiz" src="/sco/index.html" width="900" height="700"></iframe></body></html>`;
const LMS_SCRIPT = `
window.lmsCalls = [];
const mode = new URLSearchParams(location.search).get("api") || "scorm-again";
const names = ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit",
    "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"];
if (mode === "scorm-again") {
    const api = new Scorm12API({ autocommit: false, logLevel: 5 });
    for (const name of names) {
        const real = api[name].bind(api);
        api[name] = (...args) => { const result = real(...args); window.lmsCalls.push([name, ...args, result]); return result; };
    }
    window.API = api;
} else if (mode !== "none") {
    window.API = {};
    for (const name of names) {
        window.API[name] = (...args) => {
            window.lmsCalls.push([name, ...args]);
            if (mode === "throws") throw new Error("the platform is down");
            return name === "LMSGetLastError" ? "101" : "false";
        };
    }
}`;

function serve(files) {
    const server = http.createServer((request, response) => {
        const file = files[new URL(request.url, "http://127.0.0.1").pathname];
        if (file === undefined) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": file.type }).end(file.body);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function scormSuite(browserName) {
    describe(`the quiz page in a learning platform in ${browserName}`, { concurrency: false }, () => {
        let browser = null;
        let skip = null;
        let server = null;
        let quiz = null;

        before(async () => {
            const launched = await launch(browserName);
            if (!launched.browser) {
                skip = `${browserName} cannot be driven here (${launched.reason}): its tests are skipped`;
                console.log(`SKIPPED: ${skip}`);
                return;
            }
            browser = launched.browser;
            quiz = await makePage(browser, ANIMALS);
            // The platform plays the package's page, the one "webseite" writes.
            const entries = zipEntries(fs.readFileSync(buildPackage(quiz.folder, process.env.WILDRIX_BUILD, "Huftiere")));
            const sco = entries.get("index.html");
            assert.ok(entries.has("imsmanifest.xml") && sco, "the package holds its manifest and index.html");
            server = await serve({
                "/lms.html": { type: "text/html; charset=utf-8", body: LMS_PAGE },
                "/lms.js": { type: "text/javascript", body: LMS_SCRIPT },
                "/scorm12.js": { type: "text/javascript", body: fs.readFileSync(path.join(__dirname, "node_modules", "scorm-again", "dist", "scorm12.min.js")) },
                "/sco/index.html": { type: "text/html; charset=utf-8", body: sco },
            });
        });
        after(async () => {
            if (browser)
                await browser.close();
            if (server)
                server.close();
            if (quiz)
                fs.rmSync(quiz.folder, { recursive: true, force: true });
        });

        async function open(t, api) {
            if (skip)
                return t.skip(skip), null;
            const page = await browser.newPage();
            const errors = [];
            page.on("pageerror", (error) => errors.push(String(error.message || error)));
            await page.goto(`http://127.0.0.1:${server.address().port}/lms.html?api=${api}`);
            const frame = await (await page.waitForSelector("#sco")).contentFrame();
            await frame.waitForSelector("#btStart");
            t.after(() => page.close());
            return { page, frame, errors };
        }

        const calls = (page) => page.evaluate(() => window.lmsCalls);
        const text = (frame, id) => frame.$eval(`#${id}`, (e) => e.textContent);

        // Asks and answers `rights.length` questions: right where true.
        async function play(frame, rights) {
            for (const right of rights) {
                await frame.click("#btStart");
                await frame.waitForSelector("#imAnimal[data-bild]:not([hidden])", { timeout: 10000 });
                const animal = await frame.evaluate(() => document.querySelectorAll("script.wildrix-bild")[
                    Number(document.getElementById("imAnimal").dataset.bild)].dataset.name);
                const options = await frame.$$eval("#cobAnimals option", (list) => list.map((o) => o.textContent));
                await frame.select("#cobAnimals", String(right ? options.indexOf(SHORT.get(animal)) : 0));
                await frame.click("#btStart");
            }
        }

        it("reports the score that the page shows, completed, and finishes once", async (t) => {
            const opened = await open(t, "scorm-again");
            if (!opened)
                return;
            const { page, frame } = opened;
            assert.deepEqual(await calls(page), [["LMSInitialize", "", "true"]]);
            await play(frame, [true, false, true, true]);
            const shown = await text(frame, "edScore1");
            assert.equal(shown, "75 %");
            assert.equal(await text(frame, "boxTitle"), "Ende dieses Quizes");
            const cmi = await page.evaluate(() => [window.API.cmi.core.score.raw, window.API.cmi.core.score.min,
                window.API.cmi.core.score.max, window.API.cmi.core.lesson_status]);
            assert.deepEqual(cmi, [shown.replace(" %", ""), "0", "100", "completed"]);
            const made = (await calls(page)).map(([name, ...args]) => [name, ...args]);
            assert.deepEqual(made.map(([name]) => name), ["LMSInitialize", "LMSSetValue", "LMSSetValue", "LMSSetValue",
                "LMSSetValue", "LMSCommit", "LMSFinish"]);
            assert.ok(made.every((call) => call[call.length - 1] === "true"), JSON.stringify(made));
            // Leaving afterwards reports nothing more.
            await frame.goto("about:blank");
            assert.equal((await calls(page)).filter(([name]) => name === "LMSFinish").length, 1);
        });

        it("reports what was answered so far when the page is left", async (t) => {
            const opened = await open(t, "scorm-again");
            if (!opened)
                return;
            const { page, frame } = opened;
            await play(frame, [true, false]);
            await frame.click("#btStart");  // a third question, not answered
            assert.equal(await text(frame, "edScore1"), "50 %");
            await page.evaluate(() => { document.getElementById("sco").src = "about:blank"; });
            await page.waitForFunction(() => window.lmsCalls.some(([name]) => name === "LMSFinish"), { timeout: 10000 });
            const cmi = await page.evaluate(() => [window.API.cmi.core.score.raw, window.API.cmi.core.lesson_status]);
            assert.deepEqual(cmi, ["50", "incomplete"]);
            assert.equal((await calls(page)).filter(([name]) => name === "LMSFinish").length, 1);
        });

        it("plays to the end whatever the platform answers, and without one", async (t) => {
            for (const api of ["throws", "errors", "none"]) {
                await t.test(api, async (t2) => {
                    const opened = await open(t2, api);
                    if (!opened)
                        return;
                    const { page, frame, errors } = opened;
                    await play(frame, [true, true, false, true]);
                    assert.equal(await text(frame, "edScore1"), "75 %");
                    assert.equal(await text(frame, "boxTitle"), "Ende dieses Quizes");
                    const names = (await calls(page)).map(([name]) => name);
                    // An API that refuses LMSInitialize is asked nothing more.
                    assert.deepEqual(names, api === "none" ? [] : ["LMSInitialize"]);
                    assert.deepEqual(errors, []);
                });
            }
        });
    });
}

module.exports = { scormSuite };
