// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue of 1,000 animals with 400 × 400 pictures handed on: the web
// page and the learning-platform package written as the editor writes them,
// each against writing the quiz file of the same catalogue, and the page's
// size against its pictures' bytes.
#include "bench_report.h"
#include "photo_like_jpeg.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/handout_export.h"
#include "editor/model/quiz_file_export.h"
#include "tests/fixtures/catalogue_folder.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr int kAnimals = 1000;

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);  // takes the options bench.sh gives every benchmark
    TTempFolder folder, output;
    std::vector<TAnimalEntry> animals;
    for (int i = 0; i < kAnimals; ++i)
        animals.push_back({"Huftier " + std::to_string(i), "-", "1234"});
    const std::string jpeg = PhotoLikeJpeg();
    WriteCatalogueFolder(folder, animals, [&jpeg](std::size_t) { return jpeg; });
    const TCatalogueDocument document = TCatalogueDocument::Open(QString::fromStdString(folder.Path().string()));
    const QString quizFile = QString::fromStdString((output / "Huftiere.wildrix").string());
    const QString page = QString::fromStdString((output / "Huftiere.html").string());
    const QString package = QString::fromStdString((output / "Huftiere.zip").string());

    const auto writeQuizFile = [&] { Require(ExportQuizFile(document, quizFile).isEmpty(), "no quiz file"); };
    const auto writeHandout = [&](const QString& path, THandoutForm form) {
        Require(ExportHandout(document, path, QStringLiteral("Huftiere"), form).isEmpty(), "no handout");
    };
    // The processor time of the writing thread: the disk's own pace, which
    // the bytes' flush to it waits for, would swamp what the writers do.
    TPairing pairing;
    pairing.clock = TClock::ThreadCpu;
    pairing.pairs = 11;
    pairing.minSeconds = 0.2;
    std::vector<TTarget> targets = {
        PairedTarget("1,000 animals: web page written / quiz file written", 1.5,
                     [&] { writeHandout(page, THandoutForm::WebPage); }, writeQuizFile, pairing),
        PairedTarget("1,000 animals: SCORM package written / quiz file written", 1.5,
                     [&] { writeHandout(package, THandoutForm::ScormPackage); }, writeQuizFile, pairing),
    };
    const double pictures = static_cast<double>(kAnimals) * static_cast<double>(jpeg.size());
    const double pageBytes = static_cast<double>(std::filesystem::file_size(page.toStdString()));
    std::printf("\nPictures %.1f MB, web page %.1f MB, package %.1f MB, quiz file %.1f MB\n", pictures / 1e6,
                pageBytes / 1e6, static_cast<double>(std::filesystem::file_size(package.toStdString())) / 1e6,
                static_cast<double>(std::filesystem::file_size(quizFile.toStdString())) / 1e6);
    targets.emplace_back("web page's bytes less 150 kB / its pictures' bytes", (pageBytes - 150e3) / pictures, 1.34);
    return PrintTargets(targets);
}
