// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting a large screenshot-sized picture into the editor, until its row
// is in the table: against the catalogue tool's `bild` import of the same
// picture from its file. A 2560 × 1600 PNG of a photo, as an image viewer
// or a browser puts it on the clipboard (the PNG file's bytes), and as a
// program that offers only its pixels.
#include "bench_report.h"
#include "camera_photo.h"
#include "editor/window/editor_window.h"
#include "pictures/picture_import.h"
#include "tests/fixtures/catalogue_folder.h"
#include "tests/fixtures/temp_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTableView>
#include <QUndoStack>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 2560, kHeight = 1600;

std::string gPng;  // the file the tool imports

void ToolImport()
{
    Require(!ImportPictureAsJpeg(gPng, 400, 400).empty(), "the tool's import made no JPEG");
}

// A paste and its undo, so that every paste meets the same table.
void Paste(TEditorWindow& window, QMimeData* offered)
{
    QApplication::clipboard()->setMimeData(offered);
    const int before = window.Model().rowCount();
    window.PastePicture();
    Require(window.Model().rowCount() == before + 1, "the paste added no row");
    // The proposed name is open for typing; a click elsewhere closes it.
    window.table->setCurrentIndex({});
    window.Model().UndoStack().undo();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);

    TTempFolder folder;
    QImage photo(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = CameraPixel(x, y);
    }
    gPng = (folder / "Okapi.png").string();
    Require(photo.save(QString::fromStdString(gPng), "PNG"), "no PNG written");
    const std::string pngBytes = ReadAll(gPng);
    std::printf("PNG of %d x %d: %.1f MB\n", kWidth, kHeight, pngBytes.size() / 1e6);

    const TTempFolder catalogue;
    WriteCatalogueFolder(catalogue, {{"Elch", "-", "1234"}});
    TEditorWindow window;
    window.show();
    Require(window.OpenFolder(QString::fromStdString(catalogue.Path().string())), "the catalogue did not open");

    const QByteArray png(pngBytes.data(), static_cast<qsizetype>(pngBytes.size()));
    // The clipboard owns what it is given: a fresh offer for every paste.
    auto asFile = [&png] {
        auto* offered = new QMimeData;
        offered->setData(QStringLiteral("image/png"), png);
        return offered;
    };
    auto asPixels = [&photo] {
        auto* offered = new QMimeData;
        offered->setImageData(photo);
        return offered;
    };

    // The import runs on a thread of its own while the window waits: the
    // user waits for the wall time.
    TPairing wall;
    wall.clock = TClock::Wall;
    wall.pairs = 11;
    return PrintTargets({
        PairedTarget("paste of a 2560x1600 PNG's bytes until its row is there / the tool's import of the file", 1.3,
                     [&] { Paste(window, asFile()); }, ToolImport, wall),
        PairedTarget("paste of 2560x1600 pixels until its row is there / the tool's import of the PNG file", 1.3,
                     [&] { Paste(window, asPixels()); }, ToolImport, wall),
    });
}
