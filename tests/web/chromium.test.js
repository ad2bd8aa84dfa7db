// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
require("./scorm_suite.js").scormSuite("chromium");
require("./page_suite.js").pageSuite("chromium");
