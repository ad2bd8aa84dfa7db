// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the page: reads the catalogue and the pictures from the page's data
// elements, and runs the game's commands from the controls, the timer and
// the message boxes.
(function () {
    "use strict";
    if (typeof document === "undefined")
        return;
    var Texts = WildrixTexts;
    var doc = document;

    function readCatalogue() {
        var element = doc.getElementById("wildrix-katalog");
        if (!element)
            return [];
        try {
            return WildrixRecords.readAnimals(WildrixRecords.base64Bytes(element.textContent));
        } catch (e) {
            return [];  // not base64: nothing to play
        }
    }

    function readPictures() {
        var pictures = new Map();
        var elements = doc.querySelectorAll("script.wildrix-bild");
        for (var i = 0; i < elements.length; ++i) {
            var name = elements[i].getAttribute("data-name");
            if (name !== null && !pictures.has(name))
                pictures.set(name, { element: elements[i], index: i });
        }
        return pictures;
    }

    // Photo credits, when the page has them; anything malformed is left out.
    function readCredits() {
        var list = [];
        var element = doc.getElementById("wildrix-nachweise");
        if (element) {
            try {
                var parsed = JSON.parse(element.textContent);
                if (Array.isArray(parsed))
                    list = parsed.filter(function (c) { return c && typeof c.name === "string"; });
            } catch (e) {
                list = [];
            }
        }
        var byName = new Map();
        list.forEach(function (credit) {
            if (!byName.has(credit.name))
                byName.set(credit.name, credit);
        });
        return { list: list, byName: byName };
    }

    function random(bound) {
        if (bound <= 0)
            return 0;
        var values = new Uint32Array(1);
        crypto.getRandomValues(values);
        return values[0] % bound;
    }

    var credits = readCredits();
    var game = new WildrixGame.Game(readCatalogue(), random);
    var screen = new WildrixScreen.Screen(doc, readPictures(), credits.byName);
    var scorm = new WildrixScorm.Bridge(window);
    var timer = null;
    var boxes = [];
    var dialog = doc.getElementById("box");
    var reported = false;

    // The page's one timer follows the game: a new interval whenever it is
    // enabled or the pace changes.
    function syncTimer(restart) {
        if (game.timerEnabled && (timer === null || restart)) {
            if (timer !== null)
                clearInterval(timer);
            timer = setInterval(function () { run(function () { return game.tick(); }); }, game.pace);
        } else if (!game.timerEnabled && timer !== null) {
            clearInterval(timer);
            timer = null;
        }
    }

    function reportEnd() {
        if (reported || game.players !== 1 || !game.quizOver())
            return;
        reported = true;
        scorm.complete(WildrixRules.scorePercent(game.correct1, game.question1));
    }

    function run(command, restartTimer) {
        var shown = command() || [];
        screen.draw(game);
        syncTimer(restartTimer === true);
        reportEnd();
        shown.forEach(showBox);
    }

    function showBox(box) {
        boxes.push(box);
        if (!dialog.open)
            openNextBox();
    }

    function openNextBox() {
        var box = boxes.shift();
        if (!box)
            return;
        doc.getElementById("boxTitle").textContent = box.title;
        doc.getElementById("boxText").textContent = box.text;
        var more = doc.getElementById("boxMore");
        while (more.firstChild)
            more.removeChild(more.firstChild);
        if (box.more)
            box.more(more);
        dialog.showModal();
        doc.getElementById("boxOk").focus();
    }

    dialog.addEventListener("close", function () {
        if (boxes.length > 0)
            openNextBox();
        else if (!game.startEnabled || doc.activeElement === doc.body)
            doc.getElementById("cobAnimals").focus();
        else
            doc.getElementById("btStart").focus();
    });
    doc.getElementById("boxOk").addEventListener("click", function () { dialog.close(); });

    function closeMenus(except) {
        var menus = doc.querySelectorAll("details.menu");
        for (var i = 0; i < menus.length; ++i) {
            if (menus[i] !== except)
                menus[i].open = false;
        }
    }

    function menuCommand(id, command) {
        doc.getElementById(id).addEventListener("click", function () {
            closeMenus(null);
            run(command);
        });
    }

    var menus = doc.querySelectorAll("details.menu");
    for (var m = 0; m < menus.length; ++m) {
        menus[m].addEventListener("toggle", function (event) {
            if (event.target.open)
                closeMenus(event.target);
        });
    }
    doc.addEventListener("keydown", function (event) {
        if (event.key !== "Escape")
            return;
        var open = doc.querySelector("details.menu[open]");
        if (open) {
            open.open = false;
            open.querySelector("summary").focus();
        }
    });
    doc.addEventListener("click", function (event) {
        if (!event.target.closest || !event.target.closest("details.menu"))
            closeMenus(null);
    });

    menuCommand("mFileNew", function () { return game.newQuiz(); });
    menuCommand("mFileSlideshow", function () { return game.slideshow(); });
    menuCommand("mHelpHelp", function () { return [{ title: Texts.helpTitle, text: Texts.helpText }]; });
    menuCommand("mHelpAbout", function () { return [aboutBox()]; });

    function onRadio(name, command) {
        var radios = doc.getElementsByName(name);
        for (var i = 0; i < radios.length; ++i) {
            radios[i].addEventListener("change", function (event) {
                if (event.target.checked)
                    command(event.target.value);
            });
        }
    }
    onRadio("players", function (value) { run(function () { game.setPlayers(Number(value)); }); });
    onRadio("level", function (value) { run(function () { game.setLevel(value); }); });
    onRadio("pace", function (value) {
        var changed = game.setPace(Number(value));
        run(function () {}, changed);
    });
    doc.getElementById("mSettingsShortNames").addEventListener("change", function () {
        run(function () { game.toggleShortNames(); });
    });

    doc.getElementById("cobAnimals").addEventListener("change", function (event) {
        game.select(event.target.selectedIndex);
    });
    // As in the window, Return answers from the list: the main button is
    // the default one.
    doc.getElementById("cobAnimals").addEventListener("keydown", function (event) {
        if (event.key !== "Enter" || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
            return;
        event.preventDefault();
        game.select(event.target.selectedIndex);
        run(function () { return game.press(); });
    });
    doc.getElementById("btStart").addEventListener("click", function () {
        run(function () { return game.press(); });
    });
    doc.getElementById("btPause").addEventListener("click", function () {
        run(function () { game.pause(); });
    });

    function aboutBox() {
        return {
            title: Texts.aboutTitle,
            text: Texts.aboutText,
            more: function (container) {
                if (credits.list.length > 0) {
                    var heading = doc.createElement("h3");
                    heading.textContent = "Bildnachweise";
                    container.appendChild(heading);
                    var list = doc.createElement("ul");
                    credits.list.forEach(function (credit) {
                        var item = doc.createElement("li");
                        item.textContent = [credit.name, credit.urheber, credit.quelle, credit.lizenz]
                            .filter(function (part) { return typeof part === "string" && part !== ""; })
                            .join(" – ");
                        list.appendChild(item);
                    });
                    container.appendChild(list);
                }
                var licence = doc.createElement("p");
                licence.textContent = "Der Spieler dieser Seite ist freie Software unter der GNU General " +
                    "Public License, Version 3 oder später (GPL-3.0-or-later). Sein Quelltext steht " +
                    "lesbar in dieser Seite selbst; er gehört zu Wildrix, dessen Quelltext mit dem " +
                    "Programm verbreitet wird.";
                container.appendChild(licence);
            },
        };
    }

    // Leaving the page reports what was answered so far.
    window.addEventListener("pagehide", function () {
        if (reported)
            return;
        reported = true;
        var answered = game.players === 1 && game.judged1 > 0;
        scorm.leave(answered ? WildrixRules.scorePercent(game.correct1, game.judged1) : null);
    });

    run(function () {});
})();
