// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on 1,000 animals with their 400 × 400 pictures: the table shown
// against the same table of the records alone (a folder without pictures,
// no thumbnails), and all thumbnails against decoding the pictures at a
// quarter of their size spread over the free cores. The record checks,
// which look at the whole catalogue, on 10,000 animals against them on
// 1,000. (The edits and the first picture check of a large catalogue are
// editor_scale_bench's.)
#include "bench_report.h"
#include "photo_like_jpeg.h"
#include "plain_jpeg_decode.h"
#include "catalogue/catalogue_file.h"
#include "editor/model/animal_table_model.h"
#include "editor/model/catalogue_problems.h"
#include "editor/model/thumbnail_maker.h"
#include "files/regular_file.h"
#include "pictures/image_target.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>

#include <cstdlib>

namespace {

constexpr int kAnimals = 1000;
constexpr int kManyAnimals = 10000;
std::string gFolder;
std::string gRecordsOnly;  // the same catalogue without pics/
std::string gManyFolder;   // 10,000 animals

QString Folder() { return QString::fromStdString(gFolder); }

void ReadRecords()
{
    const TCatalogueFile file = ReadCatalogueFile(gFolder + "/huftiere.dat");
    Require(file.records.size() == kAnimals, "huftiere.dat was not read whole");
}

// Open, model, view, and its first paint; the thumbnails asked for by the
// paint are made on the maker's threads and waited for asleep.
void ShowTable(const std::string& folder, bool withThumbnails)
{
    TThumbnailMaker thumbnails;
    TAnimalTableModel model(TCatalogueDocument::Open(QString::fromStdString(folder)));
    Require(model.rowCount() == kAnimals, "the table did not open whole");
    if (withThumbnails)
        model.SetThumbnailMaker(&thumbnails);
    QTableView view;
    view.resize(900, 700);
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(kThumbnailSide + 6);
    const QPixmap shown = view.grab();
    benchmark::DoNotOptimize(shown.cacheKey());
    thumbnails.WaitForAll();
}

// What the thumbnails cost at least: each picture decoded by libjpeg at a
// quarter of its size, the least that still covers a thumbnail, here one
// after the other.
void QuarterDecodes()
{
    for (int i = 0; i < kAnimals; ++i)
        PlainJpegDecode(gFolder + "/pics/Huftier " + std::to_string(i) + ".jpg", 4);
}

void FullDecodes()
{
    for (int i = 0; i < kAnimals; ++i) {
        TFileHandle file(OpenRegularFile((gFolder + "/pics/Huftier " + std::to_string(i) + ".jpg").c_str()));
        TImageTarget target;
        TJpegOptions options;
        options.fitWidth = options.fitHeight = 400;
        Require(DecodeJpeg(file.get(), options, target) == TJpegResult::Decoded, "a picture did not decode");
        benchmark::DoNotOptimize(target.TakeImage().constBits());
    }
}

// All thumbnails as the window has them made: on the maker's threads.
void AllThumbnails(const TAnimalTableModel& model)
{
    TThumbnailMaker thumbnails;
    for (const TEditorRow& row : model.Document().Rows())
        thumbnails.Request(row.picture);
    thumbnails.WaitForAll();
}

// The same one after the other, on one thread.
void AllThumbnailsOneThread()
{
    for (int i = 0; i < kAnimals; ++i) {
        const QImage thumbnail = MakeThumbnail(Folder() + QStringLiteral("/pics/Huftier %1.jpg").arg(i), {});
        Require(!thumbnail.isNull(), "a thumbnail was not made");
    }
}

void RecordChecks(const TCatalogueDocument& document)
{
    benchmark::DoNotOptimize(RecordProblems(document));
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    TTempFolder folder;
    gFolder = folder.Path().string();
    std::vector<TAnimalEntry> animals;
    const std::string jpeg = PhotoLikeJpeg();
    std::filesystem::create_directory(folder / "pics");
    for (int i = 0; i < kAnimals; ++i) {
        const std::string name = "Huftier " + std::to_string(i);
        animals.push_back({name, "-", "1234"});
        folder.Write("pics/" + name + ".jpg", jpeg);
    }
    folder.Write("huftiere.dat", CatalogueBytes(animals));
    // The record checks need no pictures.
    TTempFolder many;
    gManyFolder = many.Path().string();
    std::vector<TAnimalEntry> manyAnimals;
    for (int i = 0; i < kManyAnimals; ++i)
        manyAnimals.push_back({"Huftier " + std::to_string(i), "-", "1234"});
    many.Write("huftiere.dat", CatalogueBytes(manyAnimals));
    TTempFolder recordsOnly;
    gRecordsOnly = recordsOnly.Path().string();
    recordsOnly.Write("huftiere.dat", CatalogueBytes(animals));

    const TAnimalTableModel model(TCatalogueDocument::Open(Folder()));

    // The table is shown by the window's thread alone: its processor time
    // is what the user waits for. The thumbnails are made on all cores, so
    // there the user waits for the wall time of all of them.
    TPairing allCores;
    allCores.clock = TClock::Wall;
    allCores.pairs = 11;
    TPairing oneThread = allCores;
    oneThread.clock = TClock::ThreadCpu;
    std::vector<TTarget> targets = {
        PairedTarget("1,000 animals: table shown / table of the records alone", 1.5, [] { ShowTable(gFolder, true); },
                     [] { ShowTable(gRecordsOnly, false); }),
    };
    // Spread over the cores that other programs leave, the quarter decodes
    // would take 1 / free cores of their time on one thread.
    targets.push_back(AllCoresTarget("1,000 animals: all thumbnails / quarter-size decodes on one thread",
                                     [](double free) { return 2 / free; }, [&model] { AllThumbnails(model); },
                                     QuarterDecodes, allCores));

    // As many animals, as long each: 10.
    const TCatalogueDocument few = TCatalogueDocument::Open(Folder());
    const TCatalogueDocument manyDocument = TCatalogueDocument::Open(QString::fromStdString(gManyFolder));
    targets.push_back(PairedTarget("record checks: 10,000 animals / 1,000 animals (linear: 10)", 15,
                                   [&manyDocument] { RecordChecks(manyDocument); }, [&few] { RecordChecks(few); }));
    std::printf("\nFor comparison:\n");
    PrintPaired("table shown / reading huftiere.dat alone", [] { ShowTable(gFolder, true); }, ReadRecords);
    PrintPaired("thumbnails on one thread / full decodes", AllThumbnailsOneThread, FullDecodes, oneThread);
    return PrintTargets(targets);
}
