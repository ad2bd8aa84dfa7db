// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the quiz's rule table, which the window's tests read too.
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const table = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "fixtures", "quiz_rules.json"), "utf8"));

function field(text, capacity) {
    const bytes = Buffer.from(text, "utf8");
    if (bytes.length > capacity)
        throw new Error(`"${text}" is longer than ${capacity} bytes`);
    return Buffer.concat([Buffer.from([bytes.length]), bytes, Buffer.alloc(capacity - bytes.length)]);
}

// The bytes of a catalogue file holding the records of a named catalogue.
function catalogueBytes(name) {
    const records = table.catalogues[name];
    if (!records)
        throw new Error(`no catalogue "${name}"`);
    return Buffer.concat(records.map((record) => (typeof record === "string"
        ? Buffer.from(record, "hex")
        : Buffer.concat([field(record.name, 30), field(record.short, 30), field(record.levels, 4)]))));
}

module.exports = { table, catalogueBytes };
