// SPDX-License-Identifier: GPL-3.0-or-later
// What each program answers on its command line before a window comes, and
// where there is no screen for one.
#include "tests/fixtures/program_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the three programs with help requests, wrong options and no usable display, and compares
// the exit status and the beginning of the output. RunBounded passes a case to RunProgram and
// turns a timeout into a non-fatal failure, so the loop goes on to the next row. Each row of the
// table holds one command line, together with the environment that decides which display the
// program can find.
TProgramRun RunBounded(const std::string& program, const std::string& arguments, const std::string& environment)
{
    TProgramRun run = RunProgram(program, arguments, environment);
    EXPECT_FALSE(run.timedOut) << program << " did not end within " << kProgramSeconds << " s: " << arguments;
    return run;
}

// Options as env takes them: -u removes a variable. QT_QPA_PLATFORM goes too, because Qt could
// take a platform from it that needs no display.
const char kNoScreen[] = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
// A display that is named but does not answer.
const char kDeadScreen[] = "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97";

}  // namespace

TEST(ProgramStart, HelpWrongOptionsAndNoScreenInGerman)
{
    // Status 0 is help, 2 a wrong command line, 1 no display. The rows with 2 also run without a
    // display, so they show that options are judged first; --zoom is accepted and gets as far as
    // the display.
    const struct {
        const char* program;
        const char* arguments;
        const char* environment;
        int status;
        const char* start;  // how the output begins
    } cases[] = {
        {WILDRIX_QUIZ, "--help", kNoScreen, 0, "Aufruf: wildrix "},
        {WILDRIX_EDITOR, "--help", kNoScreen, 0, "Aufruf: wildrix-editor "},
        {WILDRIX_EDITOR, "-h", kNoScreen, 0, "Aufruf: wildrix-editor "},
        {WILDRIX_KATALOG, "--help", kNoScreen, 0, "Aufruf: wildrix-katalog "},
        {WILDRIX_QUIZ, "--farbe", kNoScreen, 2, "wildrix: Die Option „--farbe“ gibt es nicht."},
        {WILDRIX_EDITOR, "--farbe", kNoScreen, 2, "wildrix-editor: Die Option „--farbe“ gibt es nicht."},
        {WILDRIX_EDITOR, "-platform xcb", kNoScreen, 2, "wildrix-editor: Die Option „-platform“ gibt es nicht."},
        {WILDRIX_EDITOR, "a b", kNoScreen, 2, "wildrix-editor: Es geht nur ein Katalog auf einmal"},
        {WILDRIX_KATALOG, "--farbe", kNoScreen, 2, "wildrix-katalog: unbekannter Befehl"},
        {WILDRIX_KATALOG, "liste --farbe", kNoScreen, 2, "wildrix-katalog: Die Option „--farbe“ gibt es bei \"liste\" nicht."},
        {WILDRIX_KATALOG, "pruefe --ohne-bilder --farbe", kNoScreen, 2, "wildrix-katalog: Die Option „--farbe“"},
        {WILDRIX_QUIZ, "", kNoScreen, 1, "wildrix: Es ist kein Bildschirm da"},
        {WILDRIX_QUIZ, "--zoom", kNoScreen, 1, "wildrix: Es ist kein Bildschirm da"},
        {WILDRIX_EDITOR, "", kNoScreen, 1, "wildrix-editor: Es ist kein Bildschirm da"},
        {WILDRIX_EDITOR, "", kDeadScreen, 1, "wildrix-editor: Es ist kein Bildschirm da"},
        {WILDRIX_QUIZ, "", kDeadScreen, 1, "wildrix: Es ist kein Bildschirm da"},
    };
    for (const auto& c : cases) {
        const TProgramRun run = RunBounded(c.program, c.arguments, c.environment);
        const std::string label = std::string(c.program) + " " + c.arguments + " with " + c.environment;
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.output;
        // rfind from position 0 matches only at the very start, so a warning printed before the
        // message fails the row.
        EXPECT_EQ(run.output.rfind(c.start, 0), 0u) << label << "\n" << run.output;
        // One message, nothing of Qt's in English.
        if (c.status == 1) {
            // The first newline must be the last character. Empty output would pass here, as both
            // sides are then npos, but it fails the check above.
            EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << label << "\n" << run.output;
        }
    }
}
