// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a ZIP file the tests made themselves, by its central
// directory: stored or deflated, nothing else.
"use strict";
const zlib = require("node:zlib");

function zipEntries(zip) {
    const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
    if (end < 0)
        throw new Error("not a ZIP file");
    const count = zip.readUInt16LE(end + 10);
    let at = zip.readUInt32LE(end + 16);
    const entries = new Map();
    for (let i = 0; i < count; ++i) {
        if (zip.readUInt32LE(at) !== 0x02014b50)
            throw new Error("a broken central directory");
        const method = zip.readUInt16LE(at + 10);
        const packed = zip.readUInt32LE(at + 20);
        const nameLength = zip.readUInt16LE(at + 28);
        const extraLength = zip.readUInt16LE(at + 30);
        const commentLength = zip.readUInt16LE(at + 32);
        const local = zip.readUInt32LE(at + 42);
        const name = zip.subarray(at + 46, at + 46 + nameLength).toString("utf8");
        const dataAt = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
        const data = zip.subarray(dataAt, dataAt + packed);
        if (method !== 0 && method !== 8)
            throw new Error(`${name}: method ${method}`);
        entries.set(name, method === 0 ? Buffer.from(data) : zlib.inflateRawSync(data));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return entries;
}

module.exports = { zipEntries };
