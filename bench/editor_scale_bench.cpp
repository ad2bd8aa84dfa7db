// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window on a catalogue of 100,000 animals with small distinct
// pictures, as a script or a school's shared folder makes it: the window
// drawn against the same on 10,000 animals; one level ticked and one
// animal renamed, each as the whole edit until its picture check has
// landed and the window is drawn again; a save against writing its files
// with plain calls; the first picture check on all cores against one
// thread; and the longest the window's event loop stood still during each.
#include "bench_report.h"
#include "checks/catalogue_checks.h"
#include "editor/model/picture_state_cache.h"
#include "editor/window/editor_window.h"
#include "editor/window/problem_panel.h"
#include "first_paint.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kAnimals = 100000;
constexpr int kFewerAnimals = 10000;

double Seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A small picture made distinct by a comment after its start: one decode
// costs the same for each, but no two files are alike.
void WriteCatalogue(const TTempFolder& folder, int animals)
{
    TJpegRecipe recipe;
    recipe.width = recipe.height = 48;
    const std::string jpeg = EncodeTestJpeg(recipe);
    std::filesystem::create_directory(folder / "pics");
    std::vector<TAnimalEntry> entries;
    entries.reserve(static_cast<std::size_t>(animals));
    for (int i = 0; i < animals; ++i) {
        const std::string name = "Huftier " + std::to_string(i);
        // Levels spread over the animals, so that each level has many.
        entries.push_back({name, i % 3 == 0 ? "-" : "Tier " + std::to_string(i % 5000), i % 2 ? "1234" : "234"});
        const std::string comment = "Bild " + std::to_string(i);
        std::string bytes = jpeg.substr(0, 2);
        bytes += '\xFF';
        bytes += '\xFE';
        bytes += static_cast<char>((comment.size() + 2) >> 8);
        bytes += static_cast<char>((comment.size() + 2) & 0xFF);
        bytes += comment;
        bytes += jpeg.substr(2);
        folder.Write("pics/" + name + ".jpg", bytes);
    }
    folder.Write("huftiere.dat", CatalogueBytes(entries));
}

// Until the problem list has the pictures' findings of the last change and
// the window has drawn them, as the event loop runs; waiting asleep, so that
// the checks run on the pool's threads as they do for the user (waiting for
// their future would run them on this thread).
void Settle(TEditorWindow& window)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!window.problems->CheckingPictures())
            loop.quit();
    });
    poll.start(5);
    loop.exec();
    QCoreApplication::processEvents();
}

// Opened, shown and drawn once, with the first picture check landed.
std::unique_ptr<TEditorWindow> OpenWindow(const std::filesystem::path& folder)
{
    auto window = std::make_unique<TEditorWindow>();
    window->resize(1200, 800);
    window->show();
    Require(window->OpenFolder(Q(folder)), "the catalogue did not open");
    Settle(*window);
    return window;
}

// The processor time of all threads from making the window until it has
// opened `folder` and drawn itself, in seconds. The picture check that
// follows after a pause is not waited for; the window goes afterwards,
// outside the time.
double SecondsUntilDrawn(const std::filesystem::path& folder)
{
    const double start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    auto window = std::make_unique<TEditorWindow>();
    window->resize(1200, 800);
    window->show();
    Require(window->OpenFolder(Q(folder)), "the catalogue did not open");
    QuitAfterFirstPaint(window.get());
    window->update();
    QApplication::exec();
    return Seconds(CLOCK_PROCESS_CPUTIME_ID) - start;
}

// Pairs of the two, interleaved; each side takes a second or more, so few.
TTarget WindowDrawn(const std::filesystem::path& many, const std::filesystem::path& fewer)
{
    const std::string what = "window drawn: 100,000 animals / 10,000 animals (linear: 10)";
    try {
        SecondsUntilDrawn(fewer);  // pages in the code
        std::vector<double> ratios;
        double manySeconds = 0, fewerSeconds = 0;
        for (int pair = 0; pair < 3; ++pair) {
            manySeconds = SecondsUntilDrawn(many);
            fewerSeconds = SecondsUntilDrawn(fewer);
            ratios.push_back(manySeconds / fewerSeconds);
        }
        std::printf("%s: %.2f s against %.2f s (last pair), ratio %.3f, processor time of all threads\n", what.c_str(),
                    manySeconds, fewerSeconds, Median(ratios));
        return {what, Median(ratios), 3, *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), {}};
    } catch (const std::exception& e) {
        return {what, kNotMeasured, 3, kNotMeasured, kNotMeasured, e.what()};
    }
}

// Writes `bytes` to `path` as a program without our safeguards would, but
// as sure to reach the disk as a save: open, write, sync, close.
void PlainWrite(const std::filesystem::path& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Require(fd >= 0, "cannot write " + path.string());
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        Require(wrote > 0, "cannot write " + path.string());
        done += static_cast<std::size_t>(wrote);
    }
    ::fsync(fd);
    ::close(fd);
}

// One animal renamed, then saved: the save's processor time over all
// threads, until the window shows it saved, against writing the same
// huftiere.dat and the renamed picture with plain calls, pair by pair.
TTarget SaveAgainstPlainWrites(TEditorWindow& window, const std::filesystem::path& folder)
{
    const std::string what = "100,000 animals: save after a rename / its files written plainly";
    try {
        TAnimalTableModel& model = window.Model();
        const std::filesystem::path plain = folder / "plain";
        std::filesystem::create_directory(plain);
        std::vector<double> ratios;
        for (int pair = 0; pair < 11; ++pair) {
            const int row = kAnimals / 4 + pair;
            const std::string picture = ReadAll(folder / "pics" / ("Huftier " + std::to_string(row) + ".jpg"));
            Require(model.setData(model.index(row, TAnimalTableModel::NameColumn),
                                  QStringLiteral("Gespeichert %1").arg(pair), Qt::EditRole),
                    "a rename was refused");
            Settle(window);
            const double start = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            Require(window.Save(), "the save failed");
            QCoreApplication::processEvents();
            const double saved = Seconds(CLOCK_PROCESS_CPUTIME_ID) - start;
            const std::string catalogue = ReadAll(folder / "huftiere.dat");
            const double plainStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            PlainWrite(plain / "huftiere.dat", catalogue);
            PlainWrite(plain / "Bild.jpg", picture);
            ratios.push_back(saved / (Seconds(CLOCK_PROCESS_CPUTIME_ID) - plainStart));
            Settle(window);
        }
        std::printf("%s: ratio %.3f, processor time of all threads, %zu pairs\n", what.c_str(), Median(ratios),
                    ratios.size());
        return {what, Median(ratios), 1.5, *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), {}};
    } catch (const std::exception& e) {
        return {what, kNotMeasured, 1.5, kNotMeasured, kNotMeasured, e.what()};
    }
}

struct TStepTimes {
    std::vector<double> all, window;  // milliseconds of processor time
};

// Each step on a window of 100,000 animals, as the user makes it: its
// processor time over all threads and on the window's thread until it has
// landed.
TStepTimes TimeSteps(TEditorWindow& window, int steps, const std::function<void(int)>& step)
{
    TStepTimes times;
    for (int i = 0; i < steps; ++i) {
        const double all = Seconds(CLOCK_PROCESS_CPUTIME_ID), own = Seconds(CLOCK_THREAD_CPUTIME_ID);
        step(i);
        Settle(window);
        times.all.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - all) * 1000);
        times.window.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - own) * 1000);
    }
    return times;
}

// The longest time between two turns of the event loop while `step` is
// posted to it and until the pictures' findings of its change have landed,
// in milliseconds.
double LongestStandstill(TEditorWindow& window, const std::function<void()>& step)
{
    QElapsedTimer clock;
    double longest = 0, last = 0;
    bool posted = false;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, &loop, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        longest = std::max(longest, now - last);
        last = now;
        if (!posted) {
            posted = true;
            QTimer::singleShot(0, &window, step);
        } else if (!window.problems->CheckingPictures()) {
            loop.quit();
        }
    });
    clock.start();
    turn.start();
    loop.exec();
    return longest;
}

TTarget Milliseconds(const std::string& what, const std::vector<double>& values, double limit)
{
    const double median = Median(values);
    std::printf("%s: median %.1f ms of %zu\n", what.c_str(), median, values.size());
    return {what, median, limit, *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end()), {}};
}

// The problem list's part of one edit on the window's thread: the record
// checks and the list's lines, without the picture check that follows, in
// milliseconds of processor time.
TTarget ProblemListOfOneEdit(const std::string& what, const std::filesystem::path& folder,
                             const std::function<void(TQuizAnimal&, int)>& edit)
{
    TCatalogueDocument document = TCatalogueDocument::Open(Q(folder));
    TProblemPanel panel;
    panel.Show(document);
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        const std::size_t row = kAnimals / 2 + std::size_t(i % 2);
        TQuizAnimal animal = document.Rows()[row].record;
        edit(animal, i);
        document.SetRecord(row, animal);
        const double start = Seconds(CLOCK_THREAD_CPUTIME_ID);
        panel.Show(document);
        times.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - start) * 1000);
    }
    return Milliseconds(what, times, 3);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    TTempFolder many, fewer;
    WriteCatalogue(many, kAnimals);
    WriteCatalogue(fewer, kFewerAnimals);
    std::vector<TTarget> targets;
    targets.push_back(WindowDrawn(many.Path(), fewer.Path()));

    // The user waits for the first check's wall time; its one-thread side
    // takes seconds, so few pairs.
    {
        const TCatalogueDocument document = TCatalogueDocument::Open(Q(many.Path()));
        const TPictureSnapshot snapshot = SnapshotPictures(document);
        const TQuizAnimals records = document.Records();
        TPairing wall;
        wall.clock = TClock::Wall;
        wall.pairs = 3;
        wall.minSeconds = 0;
        targets.push_back(AllCoresTarget(
            "100,000 animals: first picture check on all cores / on one thread",
            [](double free) { return 1.5 / free + 0.1; },
            [&snapshot] {
                TPictureStateCache cache;
                const auto findings = cache.Check(snapshot, *QThreadPool::globalInstance(), [] { return false; });
                Require(findings && findings->empty() && cache.LastDecodes() == kAnimals,
                        "the first check did not find every picture well");
            },
            [&records, &many] { Require(CheckPictures(records, many.Path()).empty(), "the check on one thread found problems"); },
            wall));
    }

    targets.push_back(ProblemListOfOneEdit("100,000 animals: the problem list's ms of one level tick", many.Path(),
                                           [](TQuizAnimal& animal, int) {
                                               animal.Levels.Assign(animal.Levels.Text() == "1234" ? "234" : "1234");
                                           }));
    targets.push_back(ProblemListOfOneEdit("100,000 animals: the problem list's ms of one rename", many.Path(),
                                           [](TQuizAnimal& animal, int i) {
                                               animal.Name.Assign("Umbenannt " + std::to_string(i));
                                           }));

    auto window = OpenWindow(many.Path());
    TAnimalTableModel& model = window->Model();
    // Level 2, which the preview shows: every animal is in it, every other
    // one in level 1 too.
    const int levelColumn = TAnimalTableModel::FirstLevelColumn + 1;
    auto tick = [&model, levelColumn](int i) {
        const QModelIndex cell = model.index(kAnimals / 2 + i % 2, levelColumn);
        const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        Require(model.setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole), "a tick was refused");
    };
    auto rename = [&model](int i) {
        const QModelIndex cell = model.index(kAnimals / 3, TAnimalTableModel::NameColumn);
        Require(model.setData(cell, QStringLiteral("Umbenannt %1").arg(i), Qt::EditRole), "a rename was refused");
    };
    // The first rename after opening, before anything it looks up is at hand.
    const double firstRenameStill = LongestStandstill(*window, [&] { rename(99); });
    try {
        const TStepTimes ticks = TimeSteps(*window, 21, tick);
        targets.push_back(Milliseconds("100,000 animals: processor ms of one level tick", ticks.all, 50));
        targets.push_back(Milliseconds("100,000 animals: the window thread's ms of one level tick", ticks.window, 30));
        const TStepTimes renames = TimeSteps(*window, 21, rename);
        targets.push_back(Milliseconds("100,000 animals: processor ms of one rename", renames.all, 50));
    } catch (const std::exception& e) {
        targets.push_back({"100,000 animals: the edits", kNotMeasured, 50, kNotMeasured, kNotMeasured, e.what()});
    }
    std::vector<double> tickStill, renameStill, saveStill;
    for (int i = 0; i < 5; ++i) {
        tickStill.push_back(LongestStandstill(*window, [&] { tick(i); }));
        renameStill.push_back(LongestStandstill(*window, [&] { rename(i); }));
        saveStill.push_back(LongestStandstill(*window, [&] { Require(window->Save(), "the save failed"); }));
    }
    targets.push_back(Milliseconds("100,000 animals: longest ms between event loop turns, level tick", tickStill, 100));
    targets.push_back(Milliseconds("100,000 animals: longest ms between event loop turns, rename", renameStill, 100));
    targets.push_back(Milliseconds("100,000 animals: longest ms between event loop turns, first rename after opening",
                                   {firstRenameStill}, 100));
    targets.push_back(Milliseconds("100,000 animals: longest ms between event loop turns, save", saveStill, 100));
    targets.push_back(SaveAgainstPlainWrites(*window, many.Path()));
    return PrintTargets(targets);
}
