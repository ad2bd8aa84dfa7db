// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/problem_panel.h"

#include <QCoreApplication>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kRowRole = Qt::UserRole;
constexpr int kTrailingRole = Qt::UserRole + 1;
// Typing in a cell changes the records at every commit; the pictures are
// checked once the user pauses.
constexpr int kPauseMilliseconds = 250;

}  // namespace

TProblemPanel::TProblemPanel(QWidget* parent) : QListWidget(parent)
{
    setAccessibleName(QStringLiteral("Probleme des Katalogs"));
    setWordWrap(true);
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &TProblemPanel::CheckPictures);
    connect(&watcher_, &QFutureWatcher<std::vector<TFinding>>::finished, this, [this] {
        checking_ = false;
        pictures_ = watcher_.result();
        if (again_)
            CheckPictures();
        Fill();
    });
    auto choose = [this](QListWidgetItem* item) {
        if (const int row = item->data(kRowRole).toInt(); row >= 0)
            emit RowChosen(row);
    };
    connect(this, &QListWidget::itemActivated, this, choose);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (item->data(kTrailingRole).toBool())
            emit TrailingBytesChosen();
    });
    connect(this, &QListWidget::itemClicked, this, choose);
}

void TProblemPanel::Show(const TCatalogueDocument& document)
{
    document_ = &document;
    records_ = RecordProblems(document);
    pause_.start();
    Fill();
}

void TProblemPanel::CheckPictures()
{
    if (!document_)
        return;
    // One check at a time; a change meanwhile asks for one more.
    again_ = checking_;
    if (again_)
        return;
    checking_ = true;
    watcher_.setFuture(QtConcurrent::run(PictureProblems, SnapshotPictures(*document_)));
}

void TProblemPanel::WaitForPictures()
{
    if (pause_.isActive()) {
        pause_.stop();
        CheckPictures();
    }
    // The future wakes its waiters before it posts its finished event, so
    // wait for the result to be taken, not for the future alone.
    while (checking_) {
        watcher_.waitForFinished();
        QCoreApplication::sendPostedEvents(&watcher_);
        if (checking_)
            QThread::yieldCurrentThread();
    }
}

void TProblemPanel::Fill()
{
    clear();
    QSet<QString> listed;
    QStringList added;
    for (const std::vector<TFinding>* findings : {&records_, &pictures_}) {
        for (const TFinding& finding : *findings) {
            auto* item = new QListWidgetItem(ProblemText(finding), this);
            item->setData(kRowRole, finding.record);
            item->setData(kTrailingRole, finding.kind == TFinding::TKind::TrailingBytes);
            listed.insert(item->text());
            if (!listed_.contains(item->text()))
                added << item->text();
        }
    }
    listed_ = listed;
    if (!added.isEmpty())
        emit NewProblems(added);
    // Until the pictures' result of this change is in, nothing is said of them.
    if (pause_.isActive() || checking_)
        (new QListWidgetItem(QStringLiteral("Die Bilder werden geprüft …"), this))->setData(kRowRole, -1);
    else if (count() == 0)
        (new QListWidgetItem(QStringLiteral("Keine Probleme gefunden."), this))->setData(kRowRole, -1);
}
