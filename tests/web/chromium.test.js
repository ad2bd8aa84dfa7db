// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
require("./page_suite.js").pageSuite("chromium");
