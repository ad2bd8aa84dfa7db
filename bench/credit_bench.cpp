// SPDX-License-Identifier: GPL-3.0-or-later
// Photo credits in the editor: opening 10,000 animals whose pictures carry
// credits, with the credit of the chosen one read as the window shows it,
// against the opening alone; and, for comparison, reading every credit,
// which is why the window reads only the chosen one.
#include "bench_report.h"
#include "photo_like_jpeg.h"
#include "editor/model/animal_table_model.h"
#include "pictures/photo_metadata.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QGuiApplication>

#include <cstdlib>

namespace {

constexpr int kManyAnimals = 10000;
std::string gFolder;

void Open()
{
    const TAnimalTableModel model(TCatalogueDocument::Open(QString::fromStdString(gFolder)));
    Require(model.rowCount() == kManyAnimals, "the catalogue did not open whole");
}

void OpenAndShowTheFirstCredit()
{
    const TAnimalTableModel model(TCatalogueDocument::Open(QString::fromStdString(gFolder)));
    Require(model.rowCount() == kManyAnimals && !model.Document().Rows()[0].picture->Credit().IsEmpty(),
            "the first credit was not read");
}

void ReadEveryCredit()
{
    const TAnimalTableModel model(TCatalogueDocument::Open(QString::fromStdString(gFolder)));
    for (const TEditorRow& row : model.Document().Rows())
        Require(!row.picture->Credit().IsEmpty(), "a credit was not read");
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);

    // The same picture for every animal, linked: 10,000 copies would only
    // fill the disk.
    TTempFolder folder;
    gFolder = folder.Path().string();
    std::filesystem::create_directory(folder / "pics");
    folder.Write("pics/Huftier 0.jpg",
                 WithPhotoCredit(PhotoLikeJpeg(), {"Anna Weiß", "https://example.org/wisent", "CC BY 4.0"}));
    std::vector<TAnimalEntry> animals;
    for (int i = 0; i < kManyAnimals; ++i) {
        const std::string name = "Huftier " + std::to_string(i);
        animals.push_back({name, "-", "1234"});
        if (i > 0)
            std::filesystem::create_hard_link(folder / "pics/Huftier 0.jpg", folder / ("pics/" + name + ".jpg"));
    }
    folder.Write("huftiere.dat", CatalogueBytes(animals));

    std::printf("For comparison:\n");
    TPairing few;
    few.pairs = 5;
    PrintPaired("10,000 animals: opened, every credit read / opened", ReadEveryCredit, Open, few);
    return PrintTargets({
        PairedTarget("10,000 animals: opened, the chosen picture's credit read / opened", 1.1, OpenAndShowTheFirstCredit,
                     Open),
    });
}
