// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the catalogue's 67-byte records. Names are kept as byte strings (one
// character per byte, 0 to 255), so that comparing and sorting them compares
// their UTF-8 bytes as unsigned values, as the quiz window does; `text` turns
// one into what the screen shows.
var WildrixRecords = (function () {
    "use strict";
    var RECORD_SIZE = 67;
    var NAME_CAPACITY = 30;
    var LEVELS_CAPACITY = 4;
    var decoder = new TextDecoder("utf-8");

    // A length byte above the capacity is clamped: no text is ever taken
    // from outside its own field.
    function field(bytes, offset, capacity) {
        var length = Math.min(bytes[offset], capacity);
        var text = "";
        for (var i = 0; i < length; ++i)
            text += String.fromCharCode(bytes[offset + 1 + i]);
        return text;
    }

    // Every whole record of `bytes` (a Uint8Array) in file order; bytes after
    // the last whole record are ignored. A short name starting with "-" means
    // none of its own: the full name stands in for it.
    function readAnimals(bytes) {
        var animals = [];
        var count = Math.floor(bytes.length / RECORD_SIZE);
        for (var r = 0; r < count; ++r) {
            var at = r * RECORD_SIZE;
            var name = field(bytes, at, NAME_CAPACITY);
            var shortName = field(bytes, at + 31, NAME_CAPACITY);
            if (shortName.charAt(0) === "-")
                shortName = name;
            animals.push({ name: name, shortName: shortName, levels: field(bytes, at + 62, LEVELS_CAPACITY) });
        }
        return animals;
    }

    function base64Bytes(base64) {
        var binary = atob(base64.replace(/\s+/g, ""));
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // The byte string of a name as text; invalid sequences show as U+FFFD.
    function text(byteString) {
        var bytes = new Uint8Array(byteString.length);
        for (var i = 0; i < byteString.length; ++i)
            bytes[i] = byteString.charCodeAt(i);
        return decoder.decode(bytes);
    }

    // The name as the page's data-name attribute holds it once the browser
    // has read it: a NUL becomes U+FFFD and line breaks become LF.
    function pageName(byteString) {
        return text(byteString).replace(/\0/g, "\uFFFD").replace(/\r\n?/g, "\n");
    }

    return { RECORD_SIZE: RECORD_SIZE, readAnimals: readAnimals, base64Bytes: base64Bytes, text: text, pageName: pageName };
})();
if (typeof module !== "undefined") module.exports = WildrixRecords;
