#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz page of 1,000 animals in headless Chromium, in pairs side by side:
// from navigation to the first question's picture on screen against a plain
// page of the same size that shows one of its pictures; and the tab's memory
// after a whole game against the page's size and an empty tab.
//   node bench/web_page_bench.js [BUILD_DIR]
// Prints a TARGET line for each; the exit status is the number that fail.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { createRequire } = require("node:module");

const ROOT = path.join(__dirname, "..");
const testsRequire = createRequire(path.join(ROOT, "tests", "web", "package.json"));
const puppeteer = testsRequire("puppeteer-core");
const { buildPage } = require(path.join(ROOT, "tests", "web", "pages.js"));

const ANIMALS = 1000;
const PAIRS = 7;
const CHROMIUM = { browser: "chrome", executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox", "--disable-gpu"] };

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// Photo-like pictures: noise over a gradient, as a camera's JPEGs compress.
async function drawPhotos(browser, count) {
    const page = await browser.newPage();
    const photos = [];
    for (let first = 0; first < count; first += 50) {
        const urls = await page.evaluate((from, n) => {
            const canvas = document.createElement("canvas");
            canvas.width = 400;
            canvas.height = 300;
            const context = canvas.getContext("2d");
            const list = [];
            for (let i = from; i < from + n; ++i) {
                const gradient = context.createLinearGradient(0, 0, 400, 300);
                gradient.addColorStop(0, `hsl(${i % 360}, 60%, 40%)`);
                gradient.addColorStop(1, `hsl(${(i * 7) % 360}, 60%, 70%)`);
                context.fillStyle = gradient;
                context.fillRect(0, 0, 400, 300);
                const noise = context.getImageData(0, 0, 400, 300);
                for (let p = 0; p < noise.data.length; p += 4) {
                    const d = (Math.random() - 0.5) * 40;
                    noise.data[p] += d;
                    noise.data[p + 1] += d;
                    noise.data[p + 2] += d;
                }
                context.putImageData(noise, 0, 0);
                list.push(canvas.toDataURL("image/jpeg", 0.75));
            }
            return list;
        }, first, Math.min(50, count - first));
        for (const url of urls)
            photos.push(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    }
    await page.close();
    return photos;
}

// The quiz page, and a plain page as large that shows one of the pictures.
// The pictures are drawn once and kept; both pages are made anew each run,
// so that the quiz page has the player of this build.
async function makePages(work, build) {
    fs.mkdirSync(work, { recursive: true });
    const quiz = path.join(work, "quiz.html");
    const plain = path.join(work, "plain.html");
    const kept = path.join(work, "photos.json");
    let photos;
    if (fs.existsSync(kept)) {
        photos = JSON.parse(fs.readFileSync(kept, "utf8")).map((base64) => Buffer.from(base64, "base64"));
    } else {
        const browser = await puppeteer.launch(CHROMIUM);
        photos = await drawPhotos(browser, ANIMALS);
        await browser.close();
        fs.writeFileSync(kept, JSON.stringify(photos.map((photo) => photo.toString("base64"))));
    }
    const animals = photos.map((_, i) => ({ name: `Huftier ${i + 1}`, short: "-", levels: "2" }));
    fs.renameSync(await buildPage(work, animals, photos, build, "Tausend Huftiere"), quiz);
    const size = fs.statSync(quiz).size;
    const parts = [`<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>Ein Bild</title></head><body>`,
        `<img alt="" src="data:image/jpeg;base64,${photos[0].toString("base64")}">`];
    let bytes = parts.join("").length;
    for (const photo of photos) {
        const element = `<script type="application/octet-stream">${photo.toString("base64")}</script>\n`;
        if (bytes + element.length > size)
            break;
        parts.push(element);
        bytes += element.length;
    }
    parts.push("x".repeat(Math.max(0, size - bytes - 16)), "</body></html>");
    fs.writeFileSync(plain, parts.join(""));
    return { quiz, plain };
}

// Navigation to the picture on screen, in ms.
async function timeToPicture(browser, file, quiz) {
    const page = await browser.newPage();
    await page.goto(`file://${file}`, { waitUntil: "load", timeout: 120000 });
    const ms = await page.evaluate(async (isQuiz) => {
        if (!isQuiz) {
            await document.querySelector("img").decode();
            return performance.now();
        }
        document.getElementById("btStart").click();
        const canvas = document.getElementById("imAnimal");
        while (!canvas.hasAttribute("data-bild"))
            await new Promise((resolve) => setTimeout(resolve, 0));
        return performance.now();
    }, quiz);
    await page.close();
    return ms;
}

// The proportional memory (PSS) of the browser's largest renderer, the one
// of its tab, in bytes; a spare renderer that the browser keeps ready does
// not count.
function rendererMemory(browser) {
    let largest = 0;
    const pids = fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name));
    for (const pid of pids) {
        try {
            const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
            const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
            const parent = Number(/PPid:\s+(\d+)/.exec(status)[1]);
            if (!cmdline.includes("--type=renderer") || !descends(parent, browser.process().pid))
                continue;
            const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
            largest = Math.max(largest, Number(/Pss:\s+(\d+) kB/.exec(rollup)[1]) * 1024);
        } catch {
            // a process that ended meanwhile
        }
    }
    return largest;
}

function descends(pid, ancestor) {
    for (let i = 0; pid > 1 && i < 20; ++i) {
        if (pid === ancestor)
            return true;
        const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
        pid = Number(/PPid:\s+(\d+)/.exec(status)[1]);
    }
    return pid === ancestor;
}

// A browser of its own with one tab: empty, a page loaded, or the quiz after
// a whole game.
async function tabMemory(file, play) {
    const browser = await puppeteer.launch(CHROMIUM);
    const [page] = await browser.pages();
    if (file)
        await page.goto(`file://${file}`, { waitUntil: "load", timeout: 120000 });
    else
        await page.goto("about:blank");
    if (play) {
        const asked = await page.evaluate(async () => {
            const start = document.getElementById("btStart");
            let asked = 0;
            while (!start.disabled) {
                start.click();  // the question, its picture on screen
                const canvas = document.getElementById("imAnimal");
                while (!canvas.hasAttribute("data-bild"))
                    await new Promise((resolve) => setTimeout(resolve, 0));
                await new Promise((resolve) => requestAnimationFrame(resolve));
                start.click();  // "-Keine Antwort-" judged
                ++asked;
                document.getElementById("boxOk").click();
            }
            return asked;
        });
        if (asked !== ANIMALS)
            throw new Error(`the game asked ${asked} questions`);
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const session = await page.createCDPSession();
    await session.send("HeapProfiler.collectGarbage");
    await new Promise((resolve) => setTimeout(resolve, 500));
    const bytes = rendererMemory(browser);
    await browser.close();
    return bytes;
}

function target(what, ratio, limit, low, high) {
    const holds = ratio <= limit;
    const spread = low === undefined ? "" : `${low.toFixed(3)}-${high.toFixed(3)}`;
    console.log(`TARGET ${what.padEnd(64)} ratio ${ratio.toFixed(3).padStart(6)} spread ${spread.padEnd(11)} ` +
        `(limit ${limit.toFixed(2)})  ${holds ? "HOLDS" : "DOES NOT HOLD"}`);
    return holds ? 0 : 1;
}

async function main() {
    const build = path.resolve(process.argv[2] || path.join(ROOT, "build"));
    const { quiz, plain } = await makePages(path.join(build, "bench", "web-page"), build);
    const size = fs.statSync(quiz).size;
    console.log(`quiz page of ${ANIMALS} animals: ${(size / 1e6).toFixed(1)} MB; plain page: ${(fs.statSync(plain).size / 1e6).toFixed(1)} MB`);

    const browser = await puppeteer.launch(CHROMIUM);
    await timeToPicture(browser, quiz, true);  // both files in the page cache
    await timeToPicture(browser, plain, false);
    const ratios = [];
    for (let pair = 0; pair < PAIRS; ++pair) {
        const first = pair % 2 === 0;
        const a = first ? await timeToPicture(browser, quiz, true) : null;
        const b = await timeToPicture(browser, plain, false);
        const q = first ? a : await timeToPicture(browser, quiz, true);
        console.log(`pair ${pair + 1}: quiz ${q.toFixed(0)} ms, plain ${b.toFixed(0)} ms`);
        ratios.push(q / b);
    }
    await browser.close();

    // Each round measures an empty tab, the plain page and the quiz after a
    // game, each in a browser of its own; the plain page shows what the
    // browser itself holds for a page of that size.
    const quizRatios = [];
    const plainRatios = [];
    for (let round = 0; round < 5; ++round) {
        const empty = await tabMemory(null, false);
        const plainBytes = await tabMemory(plain, false);
        const played = await tabMemory(quiz, true);
        console.log(`tab memory: empty ${(empty / 1e6).toFixed(1)} MB, plain page ${(plainBytes / 1e6).toFixed(1)} MB, ` +
            `quiz after a whole game ${(played / 1e6).toFixed(1)} MB`);
        quizRatios.push((played - empty) / size);
        plainRatios.push((plainBytes - empty) / size);
    }
    console.log(`a plain page of that size holds ${median(plainRatios).toFixed(3)} per page byte (for comparison)`);

    let failed = 0;
    failed += target("web page: navigation to the first picture against a plain page", median(ratios), 1.3,
        Math.min(...ratios), Math.max(...ratios));
    failed += target("web page: tab memory after a game, less an empty tab's, per page byte", median(quizRatios), 1.5,
        Math.min(...quizRatios), Math.max(...quizRatios));
    process.exitCode = failed;
}

main().catch((error) => {
    console.error(error);
    process.exitCode = 2;
});
