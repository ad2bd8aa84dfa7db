// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/import_progress.h"

#include "editor/model/photo_batch_import.h"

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

    TPhotoBatchImport batch(paths);
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::progressValueChanged, &progress, &QProgressDialog::setValue);
    QObject::connect(&progress, &QProgressDialog::canceled, &watcher, &QFutureWatcher<void>::cancel);
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // The watcher reports a future that finished already, too.
    watcher.setFuture(batch.Future());
    loop.exec();
    // A cancel keeps what came before it.
    return batch.Results();
}
