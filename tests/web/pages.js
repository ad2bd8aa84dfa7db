// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz pages for the browser tests: a catalogue and its pictures in a
// folder, made into one page.
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { assemble } = require("../../web/tools/assemble-page.js");

function field(text, capacity) {
    const bytes = Buffer.from(text, "utf8");
    return Buffer.concat([Buffer.from([bytes.length]), bytes, Buffer.alloc(capacity - bytes.length)]);
}

// A small JPEG of its own colour for each picture, drawn by the browser.
async function drawJpegs(browser, count) {
    const page = await browser.newPage();
    const urls = await page.evaluate((n) => {
        const canvas = document.createElement("canvas");
        canvas.width = 120;
        canvas.height = 90;
        const context = canvas.getContext("2d");
        const list = [];
        for (let i = 0; i < n; ++i) {
            context.fillStyle = `hsl(${(i * 360) / n}, 70%, 50%)`;
            context.fillRect(0, 0, 120, 90);
            context.fillStyle = "#fff";
            context.fillRect(10 + i * 7, 10, 30, 30);
            list.push(canvas.toDataURL("image/jpeg", 0.9));
        }
        return list;
    }, count);
    await page.close();
    return urls.map((url) => Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

// Writes huftiere.dat and pics/ for `animals` ({name, short, levels}) and
// returns the page's path. `credits` become the page's photo credits.
async function makePage(browser, animals, options = {}) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "wildrix-page-"));
    fs.mkdirSync(path.join(folder, "pics"));
    fs.writeFileSync(path.join(folder, "huftiere.dat"), Buffer.concat(animals.map((a) =>
        Buffer.concat([field(a.name, 30), field(a.short, 30), field(a.levels, 4)]))));
    const jpegs = await drawJpegs(browser, animals.length);
    animals.forEach((a, i) => fs.writeFileSync(path.join(folder, "pics", a.name + ".jpg"), jpegs[i]));
    if (options.credits)
        fs.writeFileSync(path.join(folder, "nachweise.json"), JSON.stringify(options.credits));
    const page = path.join(folder, "quiz.html");
    fs.writeFileSync(page, assemble(folder, options.title || "Huftiere"));
    return { folder, page };
}

module.exports = { makePage };
