// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on 1,000 animals with their 400 × 400 pictures: the table shown
// against the same table of the records alone (a folder without pictures,
// no thumbnails), and all thumbnails against decoding the pictures at full
// size. On 10,000 animals: the checks after one edit, in processor time; the
// first picture check on all cores against the same check on one thread;
// and the record checks, which look at the whole catalogue, against them on
// 1,000 animals.
#include "bench_report.h"
#include "photo_like_jpeg.h"
#include "catalogue/catalogue_file.h"
#include "checks/catalogue_checks.h"
#include "editor/model/animal_table_model.h"
#include "editor/model/picture_state_cache.h"
#include "editor/model/problem_checker.h"
#include "editor/model/thumbnail_maker.h"
#include "files/regular_file.h"
#include "pictures/image_target.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>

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

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// One edit after another, a move and its undo in turn, on a catalogue whose
// pictures have been checked once: the processor time of all threads from
// the edit's checks until their findings have landed, in milliseconds; the
// median of the edits, with the least and the greatest as its spread.
TTarget ChecksAfterOneEdit(const std::string& what, double limitMilliseconds)
{
    try {
        TAnimalTableModel model(TCatalogueDocument::Open(QString::fromStdString(gManyFolder)));
        TProblemChecker checker(0);
        checker.Check(model.Document());
        checker.WaitForPictures();
        std::vector<double> milliseconds;
        for (int edit = 0; edit < 41; ++edit) {
            if (edit % 2 == 1)
                model.UndoStack().undo();
            else
                model.MoveAnimal(kManyAnimals / 2, 10);
            const double start = ProcessCpuSeconds();
            checker.Check(model.Document());
            checker.WaitForPictures();
            milliseconds.push_back((ProcessCpuSeconds() - start) * 1000);
            Require(checker.LastDecodes() == 0, "an edit decoded pictures again");
        }
        std::sort(milliseconds.begin(), milliseconds.end());
        const double median = milliseconds[milliseconds.size() / 2];
        std::printf("%s: median %.1f ms of %zu edits\n", what.c_str(), median, milliseconds.size());
        return {what, median, limitMilliseconds, milliseconds.front(), milliseconds.back(), {}};
    } catch (const std::exception& e) {
        return {what, kNotMeasured, limitMilliseconds, kNotMeasured, kNotMeasured, e.what()};
    }
}

// The first check of a catalogue just opened, its pictures on all cores.
void FirstPictureCheck(const TPictureSnapshot& snapshot)
{
    TPictureStateCache cache;
    const auto findings = cache.Check(snapshot, *QThreadPool::globalInstance(), [] { return false; });
    Require(findings && findings->empty() && cache.LastDecodes() == kManyAnimals,
            "the first check did not find every picture well");
}

// The same check on one thread, as the shared check does it.
void FirstPictureCheckOneThread(const TQuizAnimals& records)
{
    Require(CheckPictures(records, gManyFolder).empty(), "the check on one thread found problems");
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
    // The same picture for every animal, linked: 10,000 copies would only
    // fill the disk.
    TTempFolder many;
    gManyFolder = many.Path().string();
    std::vector<TAnimalEntry> manyAnimals;
    std::filesystem::create_directory(many / "pics");
    many.Write("pics/Huftier 0.jpg", jpeg);
    for (int i = 0; i < kManyAnimals; ++i) {
        const std::string name = "Huftier " + std::to_string(i);
        manyAnimals.push_back({name, "-", "1234"});
        if (i > 0)
            std::filesystem::create_hard_link(many / "pics/Huftier 0.jpg", many / ("pics/" + name + ".jpg"));
    }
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
        PairedTarget("1,000 animals: all thumbnails / decoding the pictures at full size", 0.5,
                     [&model] { AllThumbnails(model); }, FullDecodes, allCores),
    };

    // The checks of one edit run on the window's thread and the pool's: the
    // processor time of all of them is what the edit costs.
    targets.push_back(ChecksAfterOneEdit("10,000 animals: processor ms of the checks after one edit", 20));
    // As many animals, as long each: 10.
    const TCatalogueDocument few = TCatalogueDocument::Open(Folder());
    const TCatalogueDocument manyDocument = TCatalogueDocument::Open(QString::fromStdString(gManyFolder));
    targets.push_back(PairedTarget("record checks: 10,000 animals / 1,000 animals (linear: 10)", 15,
                                   [&manyDocument] { RecordChecks(manyDocument); }, [&few] { RecordChecks(few); }));
    // The user waits for the first check's wall time; its one-thread side
    // takes seconds, so few pairs.
    const int cores = QThread::idealThreadCount();
    const std::string firstCheck = "10,000 animals: first picture check on all cores / on one thread";
    if (cores >= 4) {
        const TPictureSnapshot snapshot = SnapshotPictures(manyDocument);
        TPairing wall;
        wall.clock = TClock::Wall;
        wall.pairs = 3;
        wall.minSeconds = 0;
        targets.push_back(PairedTarget(firstCheck, 2.0 / cores + 0.1, [&snapshot] { FirstPictureCheck(snapshot); },
                                       [&manyDocument] { FirstPictureCheckOneThread(manyDocument.Records()); }, wall));
    } else {
        std::printf("TARGET %s skipped: %d cores, it needs 4\n", firstCheck.c_str(), cores);
    }
    std::printf("\nFor comparison:\n");
    PrintPaired("table shown / reading huftiere.dat alone", [] { ShowTable(gFolder, true); }, ReadRecords);
    PrintPaired("thumbnails on one thread / full decodes", AllThumbnailsOneThread, FullDecodes, oneThread);
    return PrintTargets(targets);
}
