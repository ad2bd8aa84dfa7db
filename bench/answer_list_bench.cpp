// SPDX-License-Identifier: GPL-3.0-or-later
// From the catalogue file to the filled answer list, for large catalogues:
// 10,000 against 100,000 animals, and the window's list against a plain Qt
// combo box filled in one batch.
#include "bench_report.h"
#include "catalogue/answer_list.h"
#include "catalogue/animal_naming.h"
#include "catalogue/level_list.h"
#include "catalogue/load_animals.h"
#include "platform/application.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"
#include "window/wildrix_form.h"
#include "window/wildrix_routines.h"

#include <QComboBox>
#include <QStringList>

#include <filesystem>
#include <random>

namespace {

std::map<int, std::filesystem::path> gCatalogues;

// Names in random order, and short names that repeat, so that the sort and
// the de-duplication have work to do.
std::string CatalogueOf(int count)
{
    std::mt19937 rng(7);
    std::vector<TAnimalEntry> herd;
    herd.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const unsigned key = rng();
        herd.push_back({"Huftier " + std::to_string(key % 100000000) + "-" + std::to_string(i),
                        "Kurz " + std::to_string(key % (count / 3 + 1)), "1234"});
    }
    return CatalogueBytes(herd);
}

// The window's own steps: LoadAnimals, then SelectLevelAnimals, which fills
// the answer list.
void BM_WindowAnswerList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::filesystem::current_path(gCatalogues.at(count));
    TfWildrix form;
    fWildrix = &form;
    TQuizAnimals all, level;
    TQuizAnimalsDone done;
    for (auto _ : state) {
        LoadAnimals(all);
        SelectLevelAnimals(all, '2', level, done);
    }
    fWildrix = nullptr;
    state.counters["entries"] = form.cobAnimals->Count();
}
BENCHMARK(BM_WindowAnswerList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same steps, the entries handed to a plain QComboBox in one batch.
void BM_PlainComboAnswerList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::filesystem::current_path(gCatalogues.at(count));
    QComboBox combo;
    TQuizAnimals all, level;
    TQuizAnimalsDone done;
    for (auto _ : state) {
        LoadAnimals(all);
        BuildLevelList(all, '2', level, done);
        std::vector<std::string_view> names;
        names.reserve(level.size());
        for (const TQuizAnimal& animal : level)
            names.push_back(NameOf(animal, true));
        QStringList items;
        for (const std::string& entry : AnswerListEntries(std::move(names), true))
            items.append(QString::fromStdString(entry));
        combo.clear();
        combo.addItems(items);
        combo.setCurrentIndex(0);
    }
    state.counters["entries"] = combo.count();
}
BENCHMARK(BM_PlainComboAnswerList)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path home = std::filesystem::current_path();
    std::vector<std::unique_ptr<TTempFolder>> folders;
    for (int count : {10000, 100000}) {
        folders.push_back(std::make_unique<TTempFolder>());
        folders.back()->Write("huftiere.dat", CatalogueOf(count));
        gCatalogues[count] = folders.back()->Path();
    }

    TTargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::current_path(home);
    const double small = reporter.Seconds("BM_WindowAnswerList/10000");
    const double large = reporter.Seconds("BM_WindowAnswerList/100000");
    const double plain = reporter.Seconds("BM_PlainComboAnswerList/100000");
    std::printf("\nFile to answer list: 10,000 animals %.1f ms, 100,000 animals %.1f ms, "
                "plain combo box %.1f ms\n", small * 1e3, large * 1e3, plain * 1e3);
    return PrintTargets({
        {"3. 100,000 animals / 10,000 animals",
         reporter.Ratio("BM_WindowAnswerList/100000", "BM_WindowAnswerList/10000"), 15},
        {"3. window's list / plain combo box in one batch",
         reporter.Ratio("BM_WindowAnswerList/100000", "BM_PlainComboAnswerList/100000"), 1.5},
    });
}
