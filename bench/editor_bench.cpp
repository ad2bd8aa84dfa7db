// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on 1,000 animals with their 400 × 400 pictures: the table shown
// against the same table of the records alone (a folder without pictures,
// no thumbnails), and all thumbnails against decoding the pictures at full
// size.
#include "bench_report.h"
#include "catalogue/catalogue_file.h"
#include "editor/model/animal_table_model.h"
#include "editor/model/thumbnail_maker.h"
#include "files/regular_file.h"
#include "pictures/image_target.h"
#include "pictures/jpeg_encoder.h"
#include "tests/fixtures/catalogue_writer.h"
#include "tests/fixtures/temp_folder.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRadialGradient>
#include <QTableView>

#include <cstdlib>

namespace {

constexpr int kAnimals = 1000;
std::string gFolder;
std::string gRecordsOnly;  // the same catalogue without pics/

QString Folder() { return QString::fromStdString(gFolder); }

// Smooth shading and a few soft shapes, as in a photo of an animal; a JPEG
// of noise would measure only libjpeg's entropy decoder.
std::string PhotoLikeJpeg()
{
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(0.6, QColor(200, 220, 180));
    sky.setColorAt(1, QColor(90, 130, 60));
    painter.fillRect(image.rect(), sky);
    QRadialGradient body(200, 230, 150);
    body.setColorAt(0, QColor(150, 100, 60));
    body.setColorAt(1, QColor(70, 40, 20));
    painter.setBrush(body);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(200, 230), 140, 80);
    painter.drawEllipse(QPointF(320, 150), 45, 35);
    for (int leg = 0; leg < 4; ++leg)
        painter.drawRect(110 + leg * 55, 280, 18, 90);
    painter.end();
    return EncodeJpeg(reinterpret_cast<const std::uint32_t*>(image.constBits()), 400, 400,
                      static_cast<std::size_t>(image.bytesPerLine()), 90);
}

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
    const std::vector<TTarget> targets = {
        PairedTarget("1,000 animals: table shown / table of the records alone", 1.5, [] { ShowTable(gFolder, true); },
                     [] { ShowTable(gRecordsOnly, false); }),
        PairedTarget("1,000 animals: all thumbnails / decoding the pictures at full size", 0.5,
                     [&model] { AllThumbnails(model); }, FullDecodes, allCores),
    };
    std::printf("\nFor comparison:\n");
    PrintPaired("table shown / reading huftiere.dat alone", [] { ShowTable(gFolder, true); }, ReadRecords);
    PrintPaired("thumbnails on one thread / full decodes", AllThumbnailsOneThread, FullDecodes, oneThread);
    return PrintTargets(targets);
}
