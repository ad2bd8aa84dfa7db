// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz file of 1,000 animals with 400 × 400 pictures: writing it as the
// editor does against copying the same files with "cp -r", and the quiz's
// start-up to its first drawn window on it against the same catalogue as a
// folder, in time and in the peak memory of the whole process.
#include "bench_report.h"
#include "photo_like_jpeg.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/quiz_file_export.h"
#include "tests/fixtures/catalogue_folder.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kAnimals = 1000;
std::string gFolder, gQuizFile, gOutput, gProbe;

// Waits for a child and raises unless it ended well; its peak memory in kB.
long WaitFor(pid_t child, const std::string& what)
{
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, what + " did not end well");
    return usage.ru_maxrss;
}

// Both sides of the writing run as child processes and are timed by their
// processor time: the copy's removal between runs is then the bench's own.
void InChild(const std::function<void()>& work, const std::string& what)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    WaitFor(child, what);
}

void WriteQuizFile()
{
    const std::string file = gOutput + "/Huftiere.wildrix";
    InChild([&] {
        const TCatalogueDocument document = TCatalogueDocument::Open(QString::fromStdString(gFolder));
        if (!ExportQuizFile(document, QString::fromStdString(file)).isEmpty())
            _exit(1);
    }, "the quiz file's writing");
    std::filesystem::remove(file);
}

void CopyWithCp()
{
    const std::string copy = gOutput + "/Kopie";
    InChild([&] {
        execlp("cp", "cp", "-r", gFolder.c_str(), copy.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }, "cp -r");
    std::filesystem::remove_all(copy);
}

// The quiz on `catalogue`, timed until its window has been drawn; taking
// the window and the unpacked files down at the end goes on beside the
// next run, and the process's peak memory is kept when it has ended.
void StartUp(const std::string& catalogue, std::atomic<long>& peakKilobytes)
{
    int painted[2];
    Require(pipe(painted) == 0, "no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(painted[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("WILDRIX_PAINTED_FD", std::to_string(painted[1]).c_str(), 1);
        execl(gProbe.c_str(), gProbe.c_str(), catalogue.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(painted[1]);
    char byte = 0;
    const bool drawn = read(painted[0], &byte, 1) == 1;
    close(painted[0]);
    std::thread([child, &peakKilobytes] {
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        peakKilobytes = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
    }).detach();
    Require(drawn, "the quiz drew no window");
}

std::atomic<long> gPeakOnFolder{0}, gPeakOnQuizFile{0};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);  // takes the options bench.sh gives every benchmark
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // as the quiz sets it for itself
    // A desktop session has its runtime folder in memory, where the quiz
    // unpacks a quiz file; a shell without one falls back to /tmp.
    if (!std::getenv("XDG_RUNTIME_DIR") && std::filesystem::is_directory("/dev/shm")) {
        static std::string folder = "/dev/shm/wildrix-bench-XXXXXX";
        if (mkdtemp(folder.data()))
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    gProbe = (std::filesystem::canonical("/proc/self/exe").parent_path() / "startup_probe").string();

    TTempFolder folder, output;
    gFolder = folder.Path().string();
    gOutput = output.Path().string();
    std::vector<TAnimalEntry> animals;
    for (int i = 0; i < kAnimals; ++i)
        animals.push_back({"Huftier " + std::to_string(i), "-", "1234"});
    const std::string jpeg = PhotoLikeJpeg();
    WriteCatalogueFolder(folder, animals, [&jpeg](std::size_t) { return jpeg; });
    gQuizFile = gOutput + "/Quiz.wildrix";
    Require(ExportQuizFile(TCatalogueDocument::Open(QString::fromStdString(gFolder)), QString::fromStdString(gQuizFile))
                .isEmpty(),
            "no quiz file");

    TPairing children;
    children.clock = TClock::ChildrenCpu;
    children.pairs = 11;
    // Reaching the window is what the user waits for: wall time, with the
    // pictures still being unpacked on their own thread.
    TPairing wall;
    wall.clock = TClock::Wall;
    wall.minSeconds = 0.3;
    std::vector<TTarget> targets = {
        PairedTarget("1,000 animals: quiz file written / cp -r of the same files", 1.5, WriteQuizFile, CopyWithCp,
                     children),
        PairedTarget("1,000 animals: quiz start-up on the quiz file / on the folder", 1.3,
                     [] { StartUp(gQuizFile, gPeakOnQuizFile); }, [] { StartUp(gFolder, gPeakOnFolder); }, wall),
    };
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the last runs' ends
    std::printf("\nQuiz file of %d animals: %.1f MB; peak memory %ld kB on it, %ld kB on the folder\n", kAnimals,
                static_cast<double>(std::filesystem::file_size(gQuizFile)) / 1e6, gPeakOnQuizFile.load(),
                gPeakOnFolder.load());
    targets.emplace_back("its peak memory / on the folder",
                         gPeakOnFolder > 0 && gPeakOnQuizFile > 0
                             ? static_cast<double>(gPeakOnQuizFile) / static_cast<double>(gPeakOnFolder)
                             : kNotMeasured,
                         1.2);
    const int failed = PrintTargets(targets);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && std::string(runtime).starts_with("/dev/shm/wildrix-bench-"))
        std::filesystem::remove_all(runtime);
    return failed;
}
