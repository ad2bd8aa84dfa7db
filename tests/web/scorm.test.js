// SPDX-License-Identifier: GPL-3.0-or-later
// The learning-platform bridge on windows made of plain objects: where it
// finds the API, what it reports, and that no answer of the API stops it.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { Bridge, findApi } = require("../../web/src/scorm.js");

// An API that records its calls and answers as `answer` says.
function recordingApi(answer = () => "true") {
    const calls = [];
    const api = {};
    for (const name of ["LMSInitialize", "LMSSetValue", "LMSCommit", "LMSFinish", "LMSGetLastError"])
        api[name] = (...args) => { calls.push([name, ...args]); return answer(name); };
    return { api, calls };
}

// A chain of windows, innermost first; `top` is its own parent.
function windows(count) {
    const list = [];
    for (let i = 0; i < count; ++i)
        list.push({});
    list.forEach((win, i) => { win.parent = list[i + 1] || win; });
    return list;
}

test("the API is found in the window, its parents and the opener's chain", async (t) => {
    const { api } = recordingApi();
    const cases = [
        ["in the window itself", (w) => { w[0].API = api; }],
        ["two parents up", (w) => { w[2].API = api; }],
        ["in the opener", (w, o) => { w[0].opener = o[0]; o[0].API = api; }],
        ["in the opener's parent", (w, o) => { w[2].opener = o[0]; o[1].API = api; }],
    ];
    for (const [label, place] of cases) {
        await t.test(label, () => {
            const chain = windows(3);
            const opener = windows(2);
            place(chain, opener);
            assert.equal(findApi(chain[0]), api);
        });
    }
});

test("windows of another origin and a missing API give no API", () => {
    const chain = windows(3);
    Object.defineProperty(chain[1], "API", { get() { throw new Error("SecurityError"); } });
    Object.defineProperty(chain[0], "opener", { get() { throw new Error("SecurityError"); } });
    assert.equal(findApi(chain[0]), null);
    const bridge = new Bridge(chain[0]);
    bridge.complete(50);
    bridge.leave(50);
    assert.equal(bridge.open, false);
});

test("a chain that never ends is searched only so far", () => {
    let depth = 0;
    const endless = { get parent() { ++depth; return { get parent() { return endless.parent; } }; } };
    assert.equal(findApi(endless), null);
    assert.ok(depth <= 1000);
});

test("the end of a game reports the score, completed, commits and finishes once", () => {
    const chain = windows(2);
    const { api, calls } = recordingApi();
    chain[1].API = api;
    const bridge = new Bridge(chain[0]);
    bridge.complete(67);
    bridge.leave(80);
    bridge.complete(90);
    assert.deepEqual(calls, [
        ["LMSInitialize", ""],
        ["LMSSetValue", "cmi.core.score.min", "0"],
        ["LMSSetValue", "cmi.core.score.max", "100"],
        ["LMSSetValue", "cmi.core.score.raw", "67"],
        ["LMSSetValue", "cmi.core.lesson_status", "completed"],
        ["LMSCommit", ""],
        ["LMSFinish", ""],
    ]);
});

test("leaving reports what was answered so far, or only finishes", async (t) => {
    for (const [label, percent, expected] of [
        ["after answers", 40, [["LMSSetValue", "cmi.core.score.min", "0"], ["LMSSetValue", "cmi.core.score.max", "100"],
            ["LMSSetValue", "cmi.core.score.raw", "40"], ["LMSSetValue", "cmi.core.lesson_status", "incomplete"],
            ["LMSCommit", ""], ["LMSFinish", ""]]],
        ["before any answer", null, [["LMSFinish", ""]]],
    ]) {
        await t.test(label, () => {
            const chain = windows(1);
            const { api, calls } = recordingApi();
            chain[0].API = api;
            const bridge = new Bridge(chain[0]);
            bridge.leave(percent);
            bridge.leave(percent);
            assert.deepEqual(calls.slice(1), expected);
        });
    }
});

test("an API that answers errors or throws stops nothing", async (t) => {
    for (const [label, answer, calledAfterInitialize] of [
        ["refuses to initialize", (name) => (name === "LMSInitialize" ? "false" : "true"), false],
        ["throws on every call", () => { throw new Error("LMS down"); }, false],
        ["answers errors after initializing", (name) => (name === "LMSInitialize" ? "true" : "false"), true],
        ["throws after initializing", (name) => { if (name !== "LMSInitialize") throw new Error("x"); return "true"; }, true],
    ]) {
        await t.test(label, () => {
            const chain = windows(1);
            const { api, calls } = recordingApi(answer);
            chain[0].API = api;
            const bridge = new Bridge(chain[0]);
            assert.doesNotThrow(() => { bridge.complete(50); bridge.leave(50); });
            assert.equal(calls.filter(([name]) => name === "LMSFinish").length, calledAfterInitialize ? 1 : 0);
        });
    }
});
