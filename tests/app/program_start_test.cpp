// SPDX-License-Identifier: GPL-3.0-or-later
// What each program answers on its command line before a window comes, and
// where there is no screen for one.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct TRun {
    int status;
    std::string out;  // standard output and error
};

TRun RunProgram(const std::string& program, const std::string& arguments, const std::string& environment)
{
    TRun run{};
    std::FILE* pipe = popen(("env " + environment + " '" + program + "' " + arguments + " 2>&1").c_str(), "r");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, got);
    run.status = WEXITSTATUS(pclose(pipe));
    return run;
}

const char kNoScreen[] = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
// A display that is named but does not answer.
const char kDeadScreen[] = "-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:97";

}  // namespace

TEST(ProgramStart, HelpWrongOptionsAndNoScreenInGerman)
{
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
        const TRun run = RunProgram(c.program, c.arguments, c.environment);
        const std::string label = std::string(c.program) + " " + c.arguments + " with " + c.environment;
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.out;
        EXPECT_EQ(run.out.rfind(c.start, 0), 0u) << label << "\n" << run.out;
        // One message, nothing of Qt's in English.
        if (c.status == 1) {
            EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << label << "\n" << run.out;
        }
    }
}
