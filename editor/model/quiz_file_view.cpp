// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/quiz_file_view.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/quiz_file.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {

TPrivateFolder MakeFolder(const QString& file)
{
    try {
        return TPrivateFolder("wildrix-editor-quiz");
    } catch (const std::runtime_error& error) {
        throw EInOutError("„" + QDir::toNativeSeparators(file).toStdString() + "“ lässt sich nicht öffnen: " +
                          error.what());
    }
}

}  // namespace

TQuizFileView::TQuizFileView(const QString& file) : file_(QFileInfo(file).absoluteFilePath()), folder_(MakeFolder(file))
{
    UnpackQuizFile(QDir::toNativeSeparators(file_).toStdString(), folder_.Path());
}

bool TQuizFileView::IsQuizFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.fileName() != QLatin1String(kCatalogueFileName);
}

bool TQuizFileView::HasQuizFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String(kQuizFileExtension.data() + 1, kQuizFileExtension.size() - 1) ||
           suffix == QLatin1String("zip");
}
