// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/download_progress.h"

#include "editor/model/photo_download.h"

#include <QEventLoop>
#include <QProgressDialog>

// Fetches a picture and returns only when the download reports its end, while a nested event loop
// keeps the window painting and the cancel button working. The bytes and the reason arrive
// together through Finished, which also ends the loop. Cancelling merely asks the download to
// stop; the wait still ends through Finished.
QByteArray DownloadWithProgress(QWidget* parent, const QUrl& url, QString* error)
{
    // The range 0 to 0 shows a busy bar until a total size is known.
    QProgressDialog progress(QStringLiteral("Bild wird geladen:\n%1").arg(url.toDisplayString()),
                             QStringLiteral("Abbrechen"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Bild aus dem Netz"));
    progress.setAccessibleName(QStringLiteral("Fortschritt beim Laden des Bildes"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoReset(false);

    TPhotoDownload download;
    QByteArray bytes;
    QEventLoop loop;
    QObject::connect(&download, &TPhotoDownload::Progress, &progress, [&progress](qint64 received, qint64 total) {
        // In kilobytes, which an int holds for any picture the bound lets in.
        if (total > 0)
            progress.setMaximum(static_cast<int>(total / 1024) + 1);
        // The extra 1 in the maximum keeps the bar short of its end: 2048 bytes of 2048 give value
        // 2 of 3.
        progress.setValue(static_cast<int>(received / 1024));
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &download, &TPhotoDownload::Cancel);
    // Captures locals by reference, which works because this function stays in the loop below
    // until then.
    QObject::connect(&download, &TPhotoDownload::Finished, &loop,
                     [&](const QByteArray& fetched, const QString& reason) {
                         bytes = fetched;
                         *error = reason;
                         loop.quit();
                     });
    download.Start(url);
    loop.exec();
    return bytes;
}
