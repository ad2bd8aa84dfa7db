// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_file_view.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/picture_path.h"
#include "catalogue/quiz_file.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The catalogue's records, with the pictures read from the archive when
// asked.
TCatalogueDocument DocumentOf(const std::shared_ptr<TQuizFile>& opened)
{
    // Taken through the non-const pointer, before `quiz` offers the archive as const.
    const std::string catalogue = opened->TakeCatalogueBytes();  // held once: by the document
    const std::shared_ptr<const TQuizFile> quiz = opened;
    return TCatalogueDocument::FromBytes(catalogue, [&](const TQuizAnimal& animal) -> TPictureRef {
        // A blank name leads to no picture, so no path is built from it.
        if (TrimPictureName(animal.Name.Text()).empty())
            return nullptr;
        const std::string path = PicturePath(animal.Name.Text());
        // A name that would lead out of the pictures folder counts as having no picture, just like
        // one the archive lacks.
        if (!StaysInPicturesFolder(path) || !quiz->Holds(path))
            return nullptr;
        // The copies of `quiz` and `path` let the read happen long after this function has
        // returned.
        return TStoredPicture::ReadWhenAsked([quiz, path](QString* error) {
            try {
                const std::string bytes = quiz->Read(path);
                return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
            } catch (const EInOutError& refused) {
                if (error)
                    *error = QString::fromStdString(refused.what());
                // A failed read gives empty bytes, and the reason only to a caller that passed
                // `error`.
                return QByteArray();
            }
        });
    });
}

}  // namespace

// `file_` is declared before `document_` and so is set first; opening the archive relies on that
// order.
TQuizFileView::TQuizFileView(const QString& file)
    : file_(QFileInfo(file).absoluteFilePath()),
      document_(DocumentOf(std::make_shared<TQuizFile>(QFile::encodeName(QDir::toNativeSeparators(file_)).toStdString())))
{
}

TQuizFileView::~TQuizFileView() = default;

TCatalogueDocument TQuizFileView::TakeDocument()
{
    return std::move(document_);
}

bool TQuizFileView::IsQuizFile(const QString& path)
{
    const QFileInfo info(path);
    // False for a folder or a path where nothing lies. The catalogue's name is compared with case.
    return info.isFile() && info.fileName() != QLatin1String(kCatalogueFileName);
}

bool TQuizFileView::HasQuizFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // suffix() leaves out the dot, so the constant's first character is skipped as well.
    return suffix == QLatin1String(kQuizFileExtension.data() + 1, kQuizFileExtension.size() - 1) ||
           suffix == QLatin1String("zip");
}
