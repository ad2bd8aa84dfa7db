// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/record_findings.h"
#include "editor/model/catalogue_problems.h"
#include "editor/model/picture_state_cache.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

// Keeps the findings of a document up to date: the records' at once after
// every change, checking only the records that changed, the pictures' after
// a pause on the pool's threads, decoding only the pictures that changed.
// A check that a newer change overtook is dropped, not shown.
class TProblemChecker : public QObject {
    Q_OBJECT
public:
    explicit TProblemChecker(int pauseMilliseconds, QObject* parent = nullptr);
    ~TProblemChecker() override;  // waits for the check under way

    // After a change; `document` stays alive until the next call.
    void Check(const TCatalogueDocument& document);
    // After a save, which changes no record: the pictures alone.
    void CheckPictures(const TCatalogueDocument& document);
    const std::vector<TFinding>& RecordFindings() const { return records_.Findings(); }
    // Counts the changes that changed the records' findings.
    quint64 RecordFindingsVersion() const { return recordsVersion_; }
    // Of the last change whose pictures have been checked.
    const std::vector<TFinding>& PictureFindings() const { return pictures_; }
    // From a change until its pictures have been checked.
    bool CheckingPictures() const { return shown_ != latest_->load(); }
    // Starts a pending check now and waits for its findings.
    void WaitForPictures();
    std::size_t LastDecodes() const { return lastDecodes_; }

signals:
    void PicturesChecked();

private:
    struct TResult {
        quint64 generation;
        std::optional<std::vector<TFinding>> findings;
        std::size_t decodes;
    };
    void StartPictureCheck();
    void Land(TResult result);

    const TCatalogueDocument* document_ = nullptr;
    TRecordFindings records_;
    quint64 recordsVersion_ = 0;
    std::vector<TFinding> pictures_;
    QTimer pause_;
    // Touched only by the one check under way.
    std::shared_ptr<TPictureStateCache> cache_ = std::make_shared<TPictureStateCache>();
    // The newest change's number, read by the check under way to stop early.
    std::shared_ptr<std::atomic<quint64>> latest_ = std::make_shared<std::atomic<quint64>>(0);
    quint64 shown_ = 0;  // the change whose picture findings are shown
    QFutureWatcher<TResult> watcher_;
    bool running_ = false;  // from the start of a check until its result is taken
    std::size_t lastDecodes_ = 0;
};
