// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz's rules on plain data: the level list, the shown name, the answer
// list and the score text. Names are byte strings (see records.js).
var WildrixRules = (function () {
    "use strict";
    var Texts = typeof WildrixTexts !== "undefined" ? WildrixTexts : require("./texts.js");
    var NO_ANSWER = Texts.noAnswer;  // plain ASCII: its own byte string

    // The animals whose level digits contain `level`, in catalogue order.
    function levelList(animals, level) {
        return animals.filter(function (animal) { return animal.levels.indexOf(level) >= 0; });
    }

    // Short names never apply at level 4.
    function shortNamesInForce(shortNamesChecked, level) {
        return shortNamesChecked && level !== "4";
    }

    function animalName(animal, shortNames) {
        return shortNames ? animal.shortName : animal.name;
    }

    // "-Keine Antwort-", then the names of the level list, sorted by unsigned
    // byte order while short names are checked, leaving out a name equal to
    // the one before it (only neighbours: unsorted, a name recurring further
    // down stays).
    function answerEntries(levelAnimals, shortNamesChecked, level) {
        var shown = shortNamesInForce(shortNamesChecked, level);
        var names = levelAnimals.map(function (animal) { return animalName(animal, shown); });
        if (shortNamesChecked)
            names.sort(function (a, b) { return a < b ? -1 : a > b ? 1 : 0; });
        var entries = [NO_ANSWER];
        for (var i = 0; i < names.length; ++i) {
            if (i > 0 && names[i] === names[i - 1])
                continue;
            entries.push(names[i]);
        }
        return entries;
    }

    // Rounds to the nearest integer, halves to the even neighbour.
    function roundHalfEven(value) {
        var floor = Math.floor(value);
        var rest = value - floor;
        if (rest > 0.5)
            return floor + 1;
        if (rest < 0.5)
            return floor;
        return floor % 2 === 0 ? floor : floor + 1;
    }

    // "n %" for right answers out of questions; empty while nothing was asked.
    function scoreText(right, questions) {
        if (questions <= 0)
            return "";
        return String(roundHalfEven(right / questions * 100)) + " %";
    }

    function scorePercent(right, questions) {
        return questions > 0 ? roundHalfEven(right / questions * 100) : 0;
    }

    return {
        NO_ANSWER: NO_ANSWER,
        levelList: levelList,
        shortNamesInForce: shortNamesInForce,
        animalName: animalName,
        answerEntries: answerEntries,
        scoreText: scoreText,
        scorePercent: scorePercent,
    };
})();
if (typeof module !== "undefined") module.exports = WildrixRules;
