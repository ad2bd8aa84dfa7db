// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/problem_checker.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

TProblemChecker::TProblemChecker(int pauseMilliseconds, QObject* parent)
    : QObject(parent)
{
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &TProblemChecker::StartPictureCheck);
    connect(&watcher_, &QFutureWatcher<TResult>::finished, this, [this] { Land(watcher_.result()); });
}

TProblemChecker::~TProblemChecker()
{
    latest_->store(~quint64{0});  // the check under way stops at its next picture
    watcher_.waitForFinished();
}

void TProblemChecker::Check(const TCatalogueDocument& document)
{
    document_ = &document;
    latest_->fetch_add(1);
    if (records_.Update(TRecordRows::Of(document.Rows(), &TEditorRow::record), document.Trailing().size()))
        ++recordsVersion_;
    pause_.start();
}

void TProblemChecker::CheckPictures(const TCatalogueDocument& document)
{
    document_ = &document;
    latest_->fetch_add(1);
    pause_.start();
}

void TProblemChecker::StartPictureCheck()
{
    // One check at a time: the one under way starts the next when it lands.
    if (!document_ || running_)
        return;
    running_ = true;
    const quint64 generation = latest_->load();
    watcher_.setFuture(QtConcurrent::run(
        [cache = cache_, latest = latest_, generation](TPictureSnapshot snapshot) {
            auto findings = cache->Check(std::move(snapshot), *QThreadPool::globalInstance(), [&] { return latest->load() != generation; });
            return TResult{generation, std::move(findings), cache->LastDecodes()};
        },
        SnapshotPictures(*document_)));
}

void TProblemChecker::Land(TResult result)
{
    running_ = false;
    lastDecodes_ = result.decodes;
    if (result.findings && result.generation == latest_->load()) {
        pictures_ = std::move(*result.findings);
        shown_ = result.generation;
        emit PicturesChecked();
    } else if (!pause_.isActive()) {
        StartPictureCheck();  // a change came while this one ran
    }
}

void TProblemChecker::WaitForPictures()
{
    if (pause_.isActive()) {
        pause_.stop();
        StartPictureCheck();
    }
    // The future wakes its waiters before it posts its finished event, so
    // wait for the result to be taken, not for the future alone.
    while (running_) {
        watcher_.waitForFinished();
        QCoreApplication::sendPostedEvents(&watcher_);
        if (running_)
            QThread::yieldCurrentThread();
    }
}
