// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/handout_export.h"

#include "catalogue/catalogue_file.h"
#include "catalogue/io_error.h"
#include "editor/model/catalogue_document.h"
#include "editor/model/save_file.h"
#include "handout/catalogue_handout.h"
#include "handout/scorm_package.h"
#include "handout/web_page.h"

#include <QDir>

#include <cerrno>
#include <functional>

namespace {

// Writes the handout of a catalogue as a web page or a SCORM package. ExportHandout passes on a
// function that builds the handout from the document's records, trailing bytes and folder. It is
// called only inside the callback of ReplaceFileWith, so that errors in building and in writing
// are caught in one place.
QString WriteHandout(const std::function<THandout()>& handoutOf, const QString& path, THandoutForm form)
{
    QString failure;
    const QString error = ReplaceFileWith(path, [&](int fd) {
        try {
            const std::string fileName = QDir::toNativeSeparators(path).toStdString();
            const THandout handout = handoutOf();
            if (form == THandoutForm::WebPage)
                WriteWebPage(fd, fileName, handout);
            else
                WriteScormPackage(fd, fileName, handout);
        } catch (const EInOutError& refused) {
            failure = QString::fromStdString(refused.what());
            // The callback reports failure as an errno value. EIO stands in where the exception
            // has none, since 0 is what a successful write returns.
            return refused.SystemError() != 0 ? refused.SystemError() : EIO;
        }
        return 0;
    });
    // The exception's own text goes before the one ReplaceFileWith makes from the number.
    return failure.isEmpty() ? error : failure;
}

}  // namespace

QString ExportHandout(const TCatalogueDocument& document, const QString& path, const QString& title,
                      THandoutForm form)
{
    return WriteHandout([&] {
        return HandoutFromFolder(TCatalogueFile{document.Records(), document.Trailing()}.Bytes(),
                                 document.Folder().toStdString(), title.toStdString());
    }, path, form);
}
