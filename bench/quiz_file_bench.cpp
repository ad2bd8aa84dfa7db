// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz files against the same catalogues as folders. A quiz file of 1,000
// animals with 400 × 400 pictures written as the editor does against "cp -r"
// of the same files; and quiz files of 1 GB (1,000 animals of 1 MB, 10,000
// of 100 kB) played where they lie: the first question's picture on screen,
// the window drawn, the peak memory, the bytes written and the bytes read;
// and the editor's peak memory on a quiz file of a catalogue of 64 MB.
#include "bench_report.h"
#include "camera_photo.h"
#include "photo_like_jpeg.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/quiz_file_export.h"
#include "editor/window/editor_window.h"
#include "files/zip_archive.h"
#include "pictures/picture_loader.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/jpeg_writer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSmallAnimals = 1000;
std::string gFolder, gQuizFile, gOutput, gStartupProbe, gPictureProbe, gRuntime;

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

void ExportLikeTheEditor()
{
    const std::string file = gOutput + "/Huftiere.wildrix";
    InChild([&] {
        const TCatalogueDocument document = TCatalogueDocument::Open(QString::fromStdString(gFolder));
        if (!ExportQuizFile(document, QString::fromStdString(file)).isEmpty())
            _exit(1);
    }, "the quiz file's writing");
    fs::remove(file);
}

void CopyWithCp()
{
    const std::string copy = gOutput + "/Kopie";
    InChild([&] {
        execlp("cp", "cp", "-r", gFolder.c_str(), copy.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }, "cp -r");
    fs::remove_all(copy);
}

// The bytes below `folder`, as the files there take them.
std::uint64_t BytesIn(const std::string& folder)
{
    std::uint64_t bytes = 0;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
        if (entry.is_regular_file(ignored))
            bytes += entry.file_size(ignored);
    return bytes;
}

// What one run of a probe measured.
struct TProbeRun {
    long peakKilobytes = -1;  // with the growth of the runtime folder
    long long written = -1;   // by the process, and into the runtime folder
};

// The quiz, as `probe` starts it on `catalogue`, timed until it tells that
// it has drawn; taking it down goes on beside the next run, and what it
// measured is kept when it has ended.
void RunProbe(const std::string& probe, const std::string& catalogue, TProbeRun& run)
{
    int painted[2];
    Require(pipe(painted) == 0, "no pipe");
    const std::uint64_t runtimeBefore = BytesIn(gRuntime);
    const pid_t child = fork();
    if (child == 0) {
        close(painted[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("WILDRIX_PAINTED_FD", std::to_string(painted[1]).c_str(), 1);
        execl(probe.c_str(), probe.c_str(), catalogue.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(painted[1]);
    char report[128] = {};
    const bool drawn = read(painted[0], report, sizeof report - 1) > 0;
    close(painted[0]);
    const std::uint64_t runtimeGrowth = BytesIn(gRuntime) - runtimeBefore;
    long long read = 0, written = 0;
    std::sscanf(report, "%lld %lld", &read, &written);
    std::thread([child, &run, runtimeGrowth, written] {
        int status = 0;
        struct rusage usage {};
        wait4(child, &status, 0, &usage);
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakKilobytes = ok ? usage.ru_maxrss + static_cast<long>(runtimeGrowth / 1024) : -1;
        run.written = ok ? written + static_cast<long long>(runtimeGrowth) : -1;
    }).detach();
    Require(drawn, "the quiz drew nothing");
}

// A catalogue folder of `animals` with one picture of about `pictureBytes`,
// and its quiz file, as the editor writes it.
struct TLargeCase {
    std::string folder, quizFile;
    TProbeRun onFile, onFolder;
};

TLargeCase MakeLargeCase(const std::string& name, int animals, std::size_t pictureBytes)
{
    TLargeCase made;
    made.folder = gOutput + "/" + name;
    made.quizFile = gOutput + "/" + name + ".wildrix";
    // A camera's photo at the size that takes about `pictureBytes`.
    TJpegRecipe recipe;
    recipe.width = 1200;
    recipe.height = 800;
    recipe.pixel = CameraPixel;
    std::string jpeg = EncodeTestJpeg(recipe);
    for (int tries = 0; tries < 6 && (jpeg.size() > pictureBytes || jpeg.size() < pictureBytes * 95 / 100); ++tries) {
        const double scale = std::sqrt(static_cast<double>(pictureBytes) * 0.98 / static_cast<double>(jpeg.size()));
        recipe.width = static_cast<int>(recipe.width * scale);
        recipe.height = static_cast<int>(recipe.height * scale);
        jpeg = EncodeTestJpeg(recipe);
    }
    fs::create_directories(made.folder + "/pics");
    std::vector<TAnimalEntry> entries;
    for (int i = 0; i < animals; ++i) {
        entries.push_back({"Huftier " + std::to_string(i), "-", "1234"});
        std::ofstream(made.folder + "/pics/Huftier " + std::to_string(i) + ".jpg", std::ios::binary) << jpeg;
    }
    std::ofstream(made.folder + "/huftiere.dat", std::ios::binary) << CatalogueBytes(entries);
    const QString refused = ExportQuizFile(TCatalogueDocument::Open(QString::fromStdString(made.folder)),
                                           QString::fromStdString(made.quizFile));
    Require(refused.isEmpty(), "no quiz file of " + name + ": " + refused.toStdString());
    std::printf("%s: %d animals of %d × %d, %zu bytes; quiz file %.0f MB\n", name.c_str(), animals, recipe.width,
                recipe.height, jpeg.size(),
                static_cast<double>(fs::file_size(made.quizFile)) / 1e6);
    return made;
}

// The bytes this process has read so far, from /proc/self/io.
long long BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key) {
        if (key == "rchar:") {
            io >> value;
            break;
        }
    }
    return value;
}

// Bytes read from the quiz file until its first picture is decoded, as the
// quiz reads them, against twice its central directory, the catalogue as
// stored and that picture.
double BytesReadBeforeFirstPicture(const std::string& quizFile)
{
    const long long before = BytesReadSoFar();
    {
        const TQuizFile quiz(quizFile);
        SetRelativeFiles(&quiz);
        TQuizAnimals animals;
        LoadAnimals(animals);
        LoadVisiblePicture(PicturePath(animals.front().Name.Text()), 400, 400);
        SetRelativeFiles(nullptr);
    }
    const long long read = BytesReadSoFar() - before;

    const TZipArchive archive(quizFile, TZipLimits{kMaxQuizFileEntries, kMaxQuizFileBytes});
    std::uint64_t catalogue = 0, picture = 0, lastData = 0;
    for (const TZipEntry& entry : archive.Entries()) {
        if (entry.name == kCatalogueFileName)
            catalogue = entry.compressedSize;
        if (entry.name == "pics/Huftier 0.jpg")
            picture = entry.compressedSize;
        lastData = std::max(lastData, entry.localHeader);
    }
    // The central directory runs from after the last entry's data to the
    // end record; its size is in the end record.
    std::ifstream file(quizFile, std::ios::binary);
    file.seekg(-22 + 12, std::ios::end);
    unsigned char size[4] = {};
    file.read(reinterpret_cast<char*>(size), 4);
    const std::uint64_t directory = size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint64_t>(size[3]) << 24;
    std::printf("Bytes read before the first picture: %lld (central directory %llu, catalogue %llu, picture %llu)\n",
                read, static_cast<unsigned long long>(directory), static_cast<unsigned long long>(catalogue),
                static_cast<unsigned long long>(picture));
    return static_cast<double>(read) / static_cast<double>(2 * directory + catalogue + picture);
}

// A quiz file of 2.5 MB whose catalogue, of a million animals, takes
// 64 MB: the editor opened on it in a child, its window shown until the
// checks have had their time.
std::string gLargeCatalogue;

void ViewInTheEditor(const void*)
{
    int argc = 1;
    char name[] = "wildrix-editor";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    TEditorWindow window;
    window.show();
    Require(window.OpenFolder(QString::fromStdString(gLargeCatalogue)), "the editor did not open it");
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

double RatioOf(long ours, long base)
{
    return ours > 0 && base > 0 ? static_cast<double>(ours) / static_cast<double>(base) : kNotMeasured;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);  // takes the options bench.sh gives every benchmark
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);  // as the quiz sets it for itself
    // A runtime folder of its own in memory, as a desktop session has, so
    // that whatever the quiz put there would be seen and counted.
    static std::string runtime = "/dev/shm/wildrix-bench-XXXXXX";
    if (!fs::is_directory("/dev/shm") || !mkdtemp(runtime.data()))
        runtime = (fs::temp_directory_path() / "wildrix-bench-runtime").string();
    fs::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    gRuntime = runtime;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    gStartupProbe = (here / "startup_probe").string();
    gPictureProbe = (here / "first_picture_probe").string();

    TTempFolder folder, output;
    gFolder = folder.Path().string();
    gOutput = output.Path().string();
    std::vector<TAnimalEntry> animals;
    for (int i = 0; i < kSmallAnimals; ++i)
        animals.push_back({"Huftier " + std::to_string(i), "-", "1234"});
    const std::string jpeg = PhotoLikeJpeg();
    WriteCatalogueFolder(folder, animals, [&jpeg](std::size_t) { return jpeg; });

    TPairing children;
    children.clock = TClock::ChildrenCpu;
    children.pairs = 11;
    std::vector<TTarget> targets = {
        PairedTarget("1,000 animals: quiz file written / cp -r of the same files", 1.5, ExportLikeTheEditor, CopyWithCp,
                     children),
    };

    // What the user waits for: wall time.
    TPairing wall;
    wall.clock = TClock::Wall;
    wall.pairs = 21;  // a start-up's time varies with the machine's load
    wall.minSeconds = 0.3;
    TLargeCase thousand = MakeLargeCase("1000 Huftiere", 1000, 1'000'000);
    TLargeCase tenThousand = MakeLargeCase("10000 Huftiere", 10000, 100'000);
    targets.push_back(PairedTarget("1 GB, 1,000 animals: first picture from the quiz file / from its folder", 1.1,
                                   [&] { RunProbe(gPictureProbe, thousand.quizFile, thousand.onFile); },
                                   [&] { RunProbe(gPictureProbe, thousand.folder, thousand.onFolder); }, wall));
    targets.push_back(PairedTarget("1 GB, 10,000 animals: first picture from the quiz file / from its folder", 1.2,
                                   [&] { RunProbe(gPictureProbe, tenThousand.quizFile, tenThousand.onFile); },
                                   [&] { RunProbe(gPictureProbe, tenThousand.folder, tenThousand.onFolder); }, wall));
    TProbeRun windowOnFile, windowOnFolder;
    targets.push_back(PairedTarget("1 GB, 1,000 animals: window drawn on the quiz file / on its folder", 1.1,
                                   [&] { RunProbe(gStartupProbe, thousand.quizFile, windowOnFile); },
                                   [&] { RunProbe(gStartupProbe, thousand.folder, windowOnFolder); }, wall));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the last runs' ends

    for (TLargeCase* large : {&thousand, &tenThousand}) {
        std::printf("%s: peak memory %ld kB on the quiz file, %ld kB on the folder; written %lld bytes on the "
                    "quiz file, %lld on the folder\n",
                    large->folder.c_str(), large->onFile.peakKilobytes, large->onFolder.peakKilobytes,
                    large->onFile.written, large->onFolder.written);
    }
    targets.emplace_back("1 GB, 1,000 animals: peak memory on the quiz file / on its folder",
                         RatioOf(thousand.onFile.peakKilobytes, thousand.onFolder.peakKilobytes), 1.1);
    targets.emplace_back("1 GB, 10,000 animals: peak memory on the quiz file / on its folder",
                         RatioOf(tenThousand.onFile.peakKilobytes, tenThousand.onFolder.peakKilobytes), 1.1);
    // The quiz writes a few bytes of its own on a folder too (Qt's): a quiz
    // file adds none to them.
    const auto written = [](const TLargeCase& large) {
        return large.onFile.written > 0 && large.onFolder.written > 0
                   ? static_cast<double>(large.onFile.written) / static_cast<double>(large.onFolder.written)
                   : kNotMeasured;
    };
    targets.emplace_back("1 GB, 1,000 animals: bytes written (and put in the runtime folder) on the quiz file / on its folder",
                         written(thousand), 1);
    targets.emplace_back("1 GB, 10,000 animals: bytes written (and put in the runtime folder) on the quiz file / on its folder",
                         written(tenThousand), 1);
    targets.emplace_back("1 GB, 10,000 animals: bytes read before the first picture / 2 × directory + catalogue + picture",
                         BytesReadBeforeFirstPicture(tenThousand.quizFile), 1);
    {
        const std::string catalogue = [] {
            std::vector<TAnimalEntry> million;
            for (int i = 0; i < 1'001'624; ++i)
                million.push_back({"Huftier " + std::to_string(i), "-", "1234"});
            return CatalogueBytes(million);
        }();
        TTempFolder large;
        large.Write("huftiere.dat", catalogue);
        gLargeCatalogue = (output.Path() / "Millionen.wildrix").string();
        const int fd = open(gLargeCatalogue.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        WriteQuizFile(fd, gLargeCatalogue, large.Path().string(), {});
        close(fd);
        // The quiz on it holds no more than on its folder: the catalogue is
        // read from the archive as it is read, not held beside its animals.
        TProbeRun quizOnFile, quizOnFolder;
        RunProbe(gStartupProbe, gLargeCatalogue, quizOnFile);
        RunProbe(gStartupProbe, large.Path().string(), quizOnFolder);
        std::this_thread::sleep_for(std::chrono::seconds(2));  // their ends
        std::printf("Quiz on a quiz file of a million animals: peak memory %ld kB, on its folder %ld kB\n",
                    quizOnFile.peakKilobytes, quizOnFolder.peakKilobytes);
        targets.emplace_back("quiz on a quiz file of 1 million animals: peak memory / on its folder",
                             RatioOf(quizOnFile.peakKilobytes, quizOnFolder.peakKilobytes), 1.1);
        const long peak = PeakKilobytesOf(ViewInTheEditor, nullptr);
        const double allowed = (6.0 * static_cast<double>(catalogue.size()) + 60.0 * 1024 * 1024) / 1024;
        std::printf("Editor on a quiz file of %.1f MB with a catalogue of %.1f MB: peak %ld kB more, %.0f kB allowed\n",
                    static_cast<double>(fs::file_size(gLargeCatalogue)) / 1e6, static_cast<double>(catalogue.size()) / 1e6,
                    peak, allowed);
        targets.emplace_back("editor on a quiz file of 1 million animals: peak memory / (6 × its catalogue + 60 MB)",
                             peak > 0 ? static_cast<double>(peak) / allowed : kNotMeasured, 1);
    }
    const int failed = PrintTargets(targets);
    fs::remove_all(runtime);
    return failed;
}
