// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz file of 1,000 animals with 400 × 400 pictures: writing it against
// copying the same files with "cp -r", and the quiz's start-up to its first
// drawn window on it against the same catalogue as a folder, in time and in
// the peak memory of the whole process (which includes taking it down).
#include "bench_report.h"
#include "photo_catalogue.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/quiz_file_export.h"
#include "tests/fixtures/temp_folder.h"

#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kAnimals = 1000;
std::string gFolder, gQuizFile, gOutput, gProbe;
long gPeakKilobytes[2];  // of the last start-up on the folder, and on the quiz file

// Runs `arguments` as a command and waits for it.
void Run(const std::vector<std::string>& arguments)
{
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
}

// As the editor's "Als Quiz-Datei weitergeben …" writes it.
void WriteQuiz(const std::string& path)
{
    static const TCatalogueDocument document = TCatalogueDocument::Open(QString::fromStdString(gFolder));
    if (!ExportQuizFile(document, QString::fromStdString(path)).isEmpty())
        std::abort();
}

void BM_QuizFile_Write(benchmark::State& state)
{
    for (auto _ : state)
        WriteQuiz(gOutput + "/Huftiere.wildrix");
}

void BM_QuizFile_CopyWithCp(benchmark::State& state)
{
    const std::string copy = gOutput + "/Kopie";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(copy);
        state.ResumeTiming();
        Run({"cp", "-r", gFolder, copy});
    }
}

// The quiz on `catalogue`, timed until its window has been drawn: taking
// the window and the unpacked files down at the end is not waited for.
void StartUp(benchmark::State& state, const std::string& catalogue, long& peakKilobytes)
{
    for (auto _ : state) {
        int painted[2];
        if (pipe(painted) != 0)
            std::abort();
        const pid_t child = fork();
        if (child == 0) {
            close(painted[0]);
            setenv("WILDRIX_PAINTED_FD", std::to_string(painted[1]).c_str(), 1);
            execl(gProbe.c_str(), gProbe.c_str(), catalogue.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(painted[1]);
        char byte = 0;
        if (read(painted[0], &byte, 1) != 1)
            std::abort();
        state.PauseTiming();
        close(painted[0]);
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::abort();
        peakKilobytes = usage.ru_maxrss;
        state.ResumeTiming();
    }
}

void BM_StartUp_Folder(benchmark::State& state) { StartUp(state, gFolder, gPeakKilobytes[0]); }
void BM_StartUp_QuizFile(benchmark::State& state) { StartUp(state, gQuizFile, gPeakKilobytes[1]); }

BENCHMARK(BM_QuizFile_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuizFile_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUp_Folder)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StartUp_QuizFile)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // as the quiz sets it for itself
    gProbe = (std::filesystem::canonical("/proc/self/exe").parent_path() / "startup_probe").string();

    TTempFolder folder, output;
    gFolder = folder.Path().string();
    gOutput = output.Path().string();
    const std::vector<TAnimalEntry> animals = NumberedAnimals(kAnimals);
    WriteCatalogueFolder(gFolder, animals);
    gQuizFile = gOutput + "/Quiz.wildrix";
    WriteQuiz(gQuizFile);

    TTargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nQuiz file of %d animals (%.1f MB): written in %.0f ms, cp -r %.0f ms; start-up %.0f ms "
                "(peak %ld kB) against %.0f ms (peak %ld kB) on the folder\n",
                kAnimals, std::filesystem::file_size(gQuizFile) / 1e6, reporter.Seconds("BM_QuizFile_Write") * 1e3,
                reporter.Seconds("BM_QuizFile_CopyWithCp") * 1e3, reporter.Seconds("BM_StartUp_QuizFile") * 1e3,
                gPeakKilobytes[1], reporter.Seconds("BM_StartUp_Folder") * 1e3, gPeakKilobytes[0]);
    return PrintTargets({
        {"1,000 animals: quiz file written / cp -r of the same files",
         reporter.Ratio("BM_QuizFile_Write", "BM_QuizFile_CopyWithCp"), 1.5},
        {"1,000 animals: quiz start-up on the quiz file / on the folder",
         reporter.Ratio("BM_StartUp_QuizFile", "BM_StartUp_Folder"), 1.3},
        {"its peak memory / on the folder",
         gPeakKilobytes[0] > 0 ? static_cast<double>(gPeakKilobytes[1]) / gPeakKilobytes[0] : 0, 1.2},
    });
}
