// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/import_progress.h"

#include "editor/model/photo_batch_import.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent>

#include <memory>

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

TImportedPhoto ImportOneWithProgress(QWidget* parent, const std::function<TImportedPhoto()>& import)
{
    QFutureWatcher<TImportedPhoto> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<TImportedPhoto>::finished, &loop, &QEventLoop::quit);
    // A pool of its own: the thumbnails and checks of the last edit may
    // still fill the global one.
    static QThreadPool pool;
    watcher.setFuture(QtConcurrent::run(&pool, import));
    // Made only when it is needed: a paste is mostly quicker than a dialog.
    std::unique_ptr<QProgressDialog> progress;
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, [&progress, parent] {
        // No cancel: one decode cannot stop halfway.
        progress = std::make_unique<QProgressDialog>(QStringLiteral("Das Bild wird übernommen …"), QString(), 0, 0, parent);
        progress->setWindowTitle(QStringLiteral("Bild einfügen"));
        progress->setAccessibleName(QStringLiteral("Fortschritt beim Übernehmen des Bilds"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
        progress->show();
    });
    later.start(kProgressAfterMs);
    if (!watcher.isFinished())
        loop.exec();
    return watcher.result();
}
