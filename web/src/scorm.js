// SPDX-License-Identifier: GPL-3.0-or-later
// Reports a one-player game to a learning platform that offers the SCORM 1.2
// API. Without one it does nothing; an API that throws or answers errors
// never stops the game.
var WildrixScorm = (function () {
    "use strict";

    // The API object of a window, or null; a window of another origin
    // throws on access.
    function apiOf(win) {
        try {
            return win && win.API ? win.API : null;
        } catch (e) {
            return null;
        }
    }

    function parentOf(win) {
        try {
            var parent = win.parent;
            return parent && parent !== win ? parent : null;
        } catch (e) {
            return null;
        }
    }

    function openerOf(win) {
        try {
            return win.opener || null;
        } catch (e) {
            return null;  // an opener of another origin
        }
    }

    // Bounded, as a chain of frames may be deep: the window and its
    // parents, `top` last, or null.
    function searchChain(win, chain) {
        for (var depth = 0; win && depth < 500; ++depth) {
            var api = apiOf(win);
            if (api)
                return api;
            chain.push(win);
            win = parentOf(win);
        }
        return null;
    }

    // Looks for `API` in the window and its parents, then in the chain of
    // the opener of the window or of its top window.
    function findApi(win) {
        var chain = [];
        var api = searchChain(win, chain);
        if (api)
            return api;
        var openers = [openerOf(win)];
        if (chain.length > 1)
            openers.push(openerOf(chain[chain.length - 1]));
        for (var i = 0; i < openers.length && !api; ++i) {
            if (openers[i])
                api = searchChain(openers[i], []);
        }
        return api;
    }

    function Bridge(win) {
        this.api = findApi(win);
        this.open = false;
        if (this.call("LMSInitialize", "") === "true")
            this.open = true;
    }

    // One call of the API; any failure is taken as "go on playing".
    Bridge.prototype.call = function (name) {
        if (!this.api)
            return "";
        try {
            var method = this.api[name];
            if (typeof method !== "function")
                return "";
            var result = method.apply(this.api, Array.prototype.slice.call(arguments, 1));
            return String(result);
        } catch (e) {
            return "";
        }
    };

    Bridge.prototype.report = function (percent, status) {
        if (!this.open)
            return;
        this.call("LMSSetValue", "cmi.core.score.min", "0");
        this.call("LMSSetValue", "cmi.core.score.max", "100");
        if (percent !== null)
            this.call("LMSSetValue", "cmi.core.score.raw", String(percent));
        this.call("LMSSetValue", "cmi.core.lesson_status", status);
        this.call("LMSCommit", "");
    };

    // The end of a one-player game: the score shown, then the session ends.
    Bridge.prototype.complete = function (percent) {
        this.report(percent, "completed");
        this.finish();
    };

    // Leaving the page: what was answered so far, if anything.
    Bridge.prototype.leave = function (percent) {
        if (!this.open)
            return;
        if (percent !== null)
            this.report(percent, "incomplete");
        this.finish();
    };

    Bridge.prototype.finish = function () {
        if (!this.open)
            return;
        this.open = false;  // once, whatever it answers
        this.call("LMSFinish", "");
    };

    return { Bridge: Bridge, findApi: findApi };
})();
if (typeof module !== "undefined") module.exports = WildrixScorm;
