#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Assembles a quiz page for trying the player out while developing it:
//   node web/tools/assemble-page.js FOLDER OUT.html [TITLE]
// FOLDER holds huftiere.dat and pics/; a nachweise.json beside them becomes
// the page's credits. The quiz's tool writes the pages that are handed on.
"use strict";
const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const web = path.join(__dirname, "..");

function escapeHtml(text) {
    return text.replace(/[&<>"']/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;", "'": "&#39;" })[c]);
}

function names(catalogue) {
    const list = [];
    for (let at = 0; at + 67 <= catalogue.length; at += 67) {
        const length = Math.min(catalogue[at], 30);
        list.push(catalogue.subarray(at + 1, at + 1 + length).toString("utf8"));
    }
    return list;
}

function hash(text) {
    return "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";
}

function assemble(folder, title) {
    const catalogue = fs.readFileSync(path.join(folder, "huftiere.dat"));
    const script = fs.readFileSync(path.join(web, "scripts.txt"), "utf8").split("\n")
        .filter((line) => line.trim() !== "")
        .map((name) => fs.readFileSync(path.join(web, "src", name.trim()), "utf8")).join("\n");
    const style = fs.readFileSync(path.join(web, "player.css"), "utf8");
    const data = [`<script type="application/octet-stream" id="wildrix-katalog">${catalogue.toString("base64")}</script>`];
    const seen = new Set();
    for (const name of names(catalogue)) {
        const file = path.join(folder, "pics", name.trim() + ".jpg");
        if (seen.has(name) || !fs.existsSync(file))
            continue;
        seen.add(name);
        data.push(`<script type="application/octet-stream" class="wildrix-bild" data-name="${escapeHtml(name)}">` +
            fs.readFileSync(file).toString("base64") + "</script>");
    }
    const credits = path.join(folder, "nachweise.json");
    if (fs.existsSync(credits)) {
        const json = JSON.stringify(JSON.parse(fs.readFileSync(credits, "utf8"))).replace(/</g, "\\u003c");
        data.push(`<script type="application/json" id="wildrix-nachweise">${json}</script>`);
    }
    // The hashes cover the exact texts between the tags, the line breaks
    // around the markers included.
    const scriptText = "\n" + script + "\n";
    const styleText = "\n" + style + "\n";
    const csp = `default-src 'none'; script-src ${hash(scriptText)}; style-src ${hash(styleText)}; ` +
        "img-src data:; base-uri 'none'; form-action 'none'";
    const replacements = { "@CSP@": csp, "@TITLE@": escapeHtml(title), "@STYLE@": style, "@SCRIPT@": script, "@DATA@": data.join("\n") };
    return fs.readFileSync(path.join(web, "page.html"), "utf8").split("\n")
        .map((line) => (Object.hasOwn(replacements, line) ? replacements[line] : line)).join("\n");
}

if (require.main === module) {
    const [folder, out, title] = process.argv.slice(2);
    if (!folder || !out) {
        process.stderr.write("Aufruf: assemble-page.js ORDNER SEITE.html [TITEL]\n");
        process.exit(2);
    }
    fs.writeFileSync(out, assemble(folder, title || "Wildrix"));
}
module.exports = { assemble };
