// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's picture check after one edit of a catalogue of 100,000
// animals: a level ticked, an animal renamed, and the check after a save.
// The snapshot is taken on the window's thread; the check runs on the
// pool's. Each step's processor time on the window's thread and over all
// threads, until its findings are known.
#include "bench_report.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/picture_state_cache.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/jpeg_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>

namespace {

constexpr int kAnimals = 100000;

double Milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + now.tv_nsec / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One small picture for every animal; the check after an edit decodes
// none of them, so they may be alike.
void WriteCatalogue(const TTempFolder& folder)
{
    TJpegRecipe recipe;
    recipe.width = recipe.height = 48;
    const std::string jpeg = EncodeTestJpeg(recipe);
    std::vector<TAnimalEntry> entries;
    entries.reserve(kAnimals);
    for (int i = 0; i < kAnimals; ++i) {
        const std::string name = "Huftier " + std::to_string(i);
        entries.push_back({name, "-", i % 2 ? "1234" : "234"});
        folder.Write("pics/" + name + ".jpg", jpeg);
    }
    folder.Write("huftiere.dat", CatalogueBytes(entries));
}

struct TStepTimes {
    std::vector<double> window, all;  // milliseconds of processor time
};

class TChecks {
public:
    explicit TChecks(TCatalogueDocument& document) : document_(document) {}

    // The findings of the document as it is now.
    std::vector<TFinding> Check(double* windowMilliseconds = nullptr)
    {
        const double start = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        TPictureSnapshot snapshot = SnapshotPictures(document_);
        if (windowMilliseconds)
            *windowMilliseconds = Milliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
        auto findings = cache_.Check(std::move(snapshot), *QThreadPool::globalInstance(), [] { return false; });
        Require(findings.has_value(), "a check stopped");
        return std::move(*findings);
    }
    // `steps` edits, each followed by its check.
    TStepTimes Steps(int steps, const std::function<void(int)>& edit)
    {
        TStepTimes times;
        for (int i = 0; i < steps; ++i) {
            edit(i);
            const double all = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
            double window = 0;
            Check(&window);
            times.all.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - all);
            times.window.push_back(window);
        }
        return times;
    }

private:
    TCatalogueDocument& document_;
    TPictureStateCache cache_;
};

TTarget Target(const std::string& what, const std::vector<double>& values, double limit)
{
    const double median = Median(values);
    std::printf("%s: median %.2f ms of %zu\n", what.c_str(), median, values.size());
    return {what, median, limit, *std::min_element(values.begin(), values.end()),
            *std::max_element(values.begin(), values.end()), {}};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TTempFolder folder;
    WriteCatalogue(folder);
    TCatalogueDocument document = TCatalogueDocument::Open(QString::fromStdString(folder.Path().string()));
    std::vector<TTarget> targets;
    try {
        TChecks checks(document);
        {
            // The part of the first check that runs on one thread bounds
            // how well it spreads over the cores.
            const double wall = Milliseconds(CLOCK_MONOTONIC), own = Milliseconds(CLOCK_THREAD_CPUTIME_ID),
                         all = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
            Require(checks.Check().empty(), "the first check found problems");
            std::printf("100,000 animals: the first picture check: %.0f ms, of it %.0f ms on the calling thread, "
                        "%.0f ms of processor time over all threads\n",
                        Milliseconds(CLOCK_MONOTONIC) - wall, Milliseconds(CLOCK_THREAD_CPUTIME_ID) - own,
                        Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - all);
        }
        const TStepTimes ticks = checks.Steps(21, [&document](int i) {
            const std::size_t row = kAnimals / 2 + i % 2;
            TQuizAnimal animal = document.Rows()[row].record;
            animal.Levels.Assign(animal.Levels.Text() == "1234" ? "234" : "1234");
            document.SetRecord(row, animal);
        });
        targets.push_back(Target("100,000 animals: the window thread's ms of a tick's picture check", ticks.window, 3));
        targets.push_back(Target("100,000 animals: processor ms of a tick's picture check", ticks.all, 10));
        const TStepTimes renames = checks.Steps(21, [&document](int i) {
            TQuizAnimal animal = document.Rows()[kAnimals / 3].record;
            animal.Name.Assign("Umbenannt " + std::to_string(i));
            document.SetRecord(kAnimals / 3, animal);
        });
        targets.push_back(Target("100,000 animals: the window thread's ms of a rename's picture check", renames.window, 3));
        targets.push_back(Target("100,000 animals: processor ms of a rename's picture check", renames.all, 10));
        const double all = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        double window = 0;
        Require(document.Save(document.Folder()).isEmpty(), "the save failed");
        const double saved = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        checks.Check(&window);
        std::printf("100,000 animals: the picture check after a save: %.2f ms on the window's thread, %.2f ms "
                    "over all threads (the save itself %.2f ms)\n",
                    window, Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - saved, saved - all);
    } catch (const std::exception& e) {
        targets.push_back({"100,000 animals: picture checks after an edit", kNotMeasured, 10, kNotMeasured,
                           kNotMeasured, e.what()});
    }
    return PrintTargets(targets);
}
