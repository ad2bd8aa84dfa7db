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
void WindowAnswerList(int count)
{
    std::filesystem::current_path(gCatalogues.at(count));
    TQuizAnimals all, level;
    TQuizAnimalsDone done;
    LoadAnimals(all);
    SelectLevelAnimals(all, '2', level, done);
    Require(fWildrix->cobAnimals->Count() > 0, "the answer list stayed empty");
}

// The same steps, the entries handed to a plain QComboBox in one batch.
void PlainComboAnswerList(QComboBox& combo, int count)
{
    std::filesystem::current_path(gCatalogues.at(count));
    TQuizAnimals all, level;
    TQuizAnimalsDone done;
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
    Require(combo.count() > 0, "the combo box stayed empty");
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    const std::filesystem::path home = std::filesystem::current_path();
    std::vector<std::unique_ptr<TTempFolder>> folders;
    for (int count : {10000, 100000}) {
        folders.push_back(std::make_unique<TTempFolder>());
        folders.back()->Write("huftiere.dat", CatalogueOf(count));
        gCatalogues[count] = folders.back()->Path();
    }
    TfWildrix form;
    fWildrix = &form;
    QComboBox combo;

    // Reading, sorting and filling the list is the processor's work on this
    // one thread; the list is drawn only when it is opened. 100,000 animals
    // take about 20 ms and more of the caches that other programs share
    // than 10,000 do: several runs on each side of a pair keep one slow
    // moment from deciding it.
    TPairing severalRuns;
    severalRuns.minSeconds = 0.15;
    const std::vector<TTarget> targets = {
        PairedTarget("3. 100,000 animals / 10,000 animals", 15, [] { WindowAnswerList(100000); },
                     [] { WindowAnswerList(10000); }, severalRuns),
        PairedTarget("3. window's list / plain combo box in one batch", 1.5, [] { WindowAnswerList(100000); },
                     [&combo] { PlainComboAnswerList(combo, 100000); }, severalRuns),
    };
    fWildrix = nullptr;
    std::filesystem::current_path(home);
    return PrintTargets(targets);
}
