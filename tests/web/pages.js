// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz pages for the browser tests: a catalogue and its pictures in a
// folder, made into one page or a package by the quiz's tool.
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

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

// The quiz's tool in the build tree, which writes the pages and packages.
function katalogTool(build) {
    const tool = path.join(build || path.join(__dirname, "..", "..", "build"), "katalog", "wildrix-katalog");
    if (!fs.existsSync(tool))
        throw new Error(`${tool} is missing: build the project first (./test.sh does)`);
    return tool;
}

// Photo credits as the page carries them, put in before the player's script
// where the tool has none to give.
function withCredits(html, credits) {
    if (html.includes("id=\"wildrix-nachweise\""))
        return html;
    const json = JSON.stringify(credits).replace(/</g, "\\u003c");
    const at = html.lastIndexOf("\n<script>\n");
    return html.slice(0, at) + `\n<script type="application/json" id="wildrix-nachweise">${json}</script>` + html.slice(at);
}

// Writes huftiere.dat and pics/ for `animals` ({name, short, levels}) with
// `jpegs` into `folder` and makes them one page; returns the page's path.
// `credits` become the page's photo credits.
async function buildPage(folder, animals, jpegs, build, title, credits) {
    fs.mkdirSync(path.join(folder, "pics"), { recursive: true });
    fs.writeFileSync(path.join(folder, "huftiere.dat"), Buffer.concat(animals.map((a) =>
        Buffer.concat([field(a.name, 30), field(a.short, 30), field(a.levels, 4)]))));
    animals.forEach((a, i) => fs.writeFileSync(path.join(folder, "pics", a.name + ".jpg"), jpegs[i]));
    if (credits)
        fs.writeFileSync(path.join(folder, "nachweise.json"), JSON.stringify(credits));
    const page = path.join(folder, "quiz.html");
    execFileSync(katalogTool(build), ["webseite", "--titel", title, folder, page], { stdio: ["ignore", "ignore", "inherit"] });
    if (credits)
        fs.writeFileSync(page, withCredits(fs.readFileSync(page, "utf8"), credits));
    return page;
}

async function makePage(browser, animals, options = {}) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "wildrix-page-"));
    const jpegs = await drawJpegs(browser, animals.length);
    const page = await buildPage(folder, animals, jpegs, process.env.WILDRIX_BUILD, options.title || "Huftiere",
        options.credits);
    return { folder, page };
}

// The learning-platform package of the folder's quiz.
function buildPackage(folder, build, title) {
    const zip = path.join(folder, "quiz.zip");
    execFileSync(katalogTool(build), ["scorm", "--titel", title, folder, zip], { stdio: ["ignore", "ignore", "inherit"] });
    return zip;
}

module.exports = { makePage, buildPage, buildPackage };
