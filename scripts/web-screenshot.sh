#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# web-screenshot.sh [PNG]: the demo catalogue's web page during a question on
# a phone held upright (360 × 640, touch), photographed in headless Chromium
# (by default docs/web-phone.png, which the README shows).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

out="${1:-$ROOT/docs/web-phone.png}"
build "$ROOT/build" -- wildrix-katalog
"$ROOT/scripts/make-demo.sh" "$ROOT/build"
# Chromium and puppeteer-core, as the browser tests install them.
packages="$WEB_TEST_PACKAGES"
command -v npm >/dev/null 2>&1 || packages="$packages npm"
# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $packages
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$ROOT/tests/web/node_modules/.installed-lock" 2>/dev/null; then
    (cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error &&
        cp package-lock.json node_modules/.installed-lock)
fi
page="$ROOT/build/demo-page.html"
"$ROOT/build/katalog/wildrix-katalog" webseite --titel Huftiere "$ROOT/build/demo" "$page" >/dev/null
mkdir -p "$(dirname "$out")"
NODE_PATH="$ROOT/tests/web/node_modules" node - "$page" "$out" <<'SCRIPT'
const puppeteer = require("puppeteer-core");
const [page, out] = process.argv.slice(2);
(async () => {
    const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
                                             args: ["--no-sandbox", "--disable-gpu"] });
    const tab = await browser.newPage();
    await tab.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await tab.goto("file://" + page);
    await tab.tap("#btStart");
    await tab.waitForSelector("#imAnimal:not([hidden])");
    await tab.evaluate(() => window.scrollTo(0, 0));
    await new Promise((done) => setTimeout(done, 300));
    await tab.screenshot({ path: out });
    await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
SCRIPT
echo "$out"
