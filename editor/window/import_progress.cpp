// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/import_progress.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>

std::vector<TImportedPhoto> ImportWithProgress(QWidget* parent, const QStringList& paths)
{
    QProgressDialog progress(QStringLiteral("Bilder werden übernommen …"), QStringLiteral("Abbrechen"), 0,
                             static_cast<int>(paths.size()), parent);
    progress.setWindowTitle(QStringLiteral("Bilder hinzufügen"));
    progress.setAccessibleName(QStringLiteral("Fortschritt beim Übernehmen der Bilder"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);

    // Kept as they arrive, so that a cancel keeps what came before it.
    std::vector<TImportedPhoto> photos;
    QFutureWatcher<TImportedPhoto> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<TImportedPhoto>::resultReadyAt, &loop,
                     [&](int index) { photos.push_back(watcher.resultAt(index)); });
    QObject::connect(&watcher, &QFutureWatcher<TImportedPhoto>::progressValueChanged, &progress,
                     &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcher<TImportedPhoto>::cancel);
    QObject::connect(&watcher, &QFutureWatcher<TImportedPhoto>::finished, &loop, &QEventLoop::quit);
    const QFuture<TImportedPhoto> future = StartPhotoImport(paths);
    // The watcher reports a future that finished already, too.
    watcher.setFuture(future);
    loop.exec();
    return photos;
}
