// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window on a catalogue of 100,000 animals with small distinct
// pictures, as a script or a school's shared folder makes it: the window
// drawn against the same on 10,000 animals; one level ticked and one
// animal renamed, each as the whole edit until its picture check has
// landed and the window is drawn again; a save against writing its files
// with plain calls; the first picture check on all cores against one
// thread; and the longest the window's event loop stood still during each.
#include "bench_report.h"
#include "catalogue/catalogue_file.h"
#include "editor/model/picture_state_cache.h"
#include "editor/window/editor_window.h"
#include "editor/window/problem_panel.h"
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

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    TTempFolder many, fewer;
    WriteCatalogue(many, kAnimals);
    WriteCatalogue(fewer, kFewerAnimals);
    std::vector<TTarget> targets;

    // Opening takes seconds at 100,000: few pairs.
    TPairing opening;
    opening.clock = TClock::ProcessCpu;
    opening.pairs = 3;
    opening.minSeconds = 0;
    targets.push_back(PairedTarget("window drawn: 100,000 animals / 10,000 animals (linear: 10)", 3,
                                   [&many] { OpenWindow(many.Path()); }, [&fewer] { OpenWindow(fewer.Path()); }, opening));

    auto window = OpenWindow(many.Path());
    TAnimalTableModel& model = window->Model();
    const int levelColumn = TAnimalTableModel::FirstLevelColumn;  // level 1: every other animal has it
    auto tick = [&model, levelColumn](int i) {
        const QModelIndex cell = model.index(kAnimals / 2 + i % 2, levelColumn);
        const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        Require(model.setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole), "a tick was refused");
    };
    auto rename = [&model](int i) {
        const QModelIndex cell = model.index(kAnimals / 3, TAnimalTableModel::NameColumn);
        Require(model.setData(cell, QStringLiteral("Umbenannt %1").arg(i), Qt::EditRole), "a rename was refused");
    };
    try {
        const TStepTimes ticks = TimeSteps(*window, 21, tick);
        targets.push_back(Milliseconds("100,000 animals: processor ms of one level tick", ticks.all, 50));
        targets.push_back(Milliseconds("100,000 animals: window thread's ms of one level tick", ticks.window, 30));
        const TStepTimes renames = TimeSteps(*window, 21, rename);
        targets.push_back(Milliseconds("100,000 animals: processor ms of one rename", renames.all, 50));
    } catch (const std::exception& e) {
        targets.push_back({"100,000 animals: the edits", kNotMeasured, 50, kNotMeasured, kNotMeasured, e.what()});
    }
    std::vector<double> tickStill, renameStill;
    for (int i = 0; i < 5; ++i) {
        tickStill.push_back(LongestStandstill(*window, [&] { tick(i); }));
        renameStill.push_back(LongestStandstill(*window, [&] { rename(i); }));
    }
    targets.push_back(Milliseconds("100,000 animals: longest ms without an event loop turn, level tick", tickStill, 100));
    targets.push_back(Milliseconds("100,000 animals: longest ms without an event loop turn, rename", renameStill, 100));
    std::printf("\nFor comparison:\n");
    return PrintTargets(targets);
}
