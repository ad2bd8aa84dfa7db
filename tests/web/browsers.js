// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium and Firefox ESR, headless, driven by puppeteer-core
// (Chromium over its DevTools protocol, Firefox over WebDriver BiDi).
"use strict";
const fs = require("node:fs");
const puppeteer = require("puppeteer-core");

const kinds = {
    chromium: { browser: "chrome", executable: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] },
    firefox: { browser: "firefox", executable: "/usr/bin/firefox-esr", args: [] },
};

// The browser, or the reason why it cannot be driven here.
async function launch(name) {
    const kind = kinds[name];
    if (!fs.existsSync(kind.executable))
        return { reason: `${kind.executable} is not installed` };
    try {
        const browser = await puppeteer.launch({
            browser: kind.browser,
            executablePath: kind.executable,
            headless: true,
            args: kind.args,
            protocolTimeout: 60000,
        });
        return { browser };
    } catch (error) {
        return { reason: error.message.split("\n")[0] };
    }
}

module.exports = { launch };
