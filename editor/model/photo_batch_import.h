// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/photo_import.h"

#include <QFuture>
#include <QStringList>
#include <QThreadPool>

#include <memory>
#include <vector>

// Imports photos on threads of its own, as many at a time as the cores and
// the memory budget allow: a photo decoding counts with what its kind and
// size may need (a progressive 24-megapixel JPEG needs 70 to 140 MB), and a
// photo waits until that much of the budget is free. The photos are taken
// in their order, and so are the results.
class TPhotoBatchImport {
public:
    // Starts at once; `threads` 0 for one a core.
    explicit TPhotoBatchImport(const QStringList& paths, int threads = 0);
    ~TPhotoBatchImport();  // cancels and waits for the photos under way
    TPhotoBatchImport(const TPhotoBatchImport&) = delete;
    TPhotoBatchImport& operator=(const TPhotoBatchImport&) = delete;

    // Its progress counts the photos done; a cancel starts no more of them
    // and drops those that finish after it.
    QFuture<void> Future() const;
    void WaitForFinished();
    // In the order of the paths: every photo imported (or refused) before
    // the end or before a cancel.
    std::vector<TImportedPhoto> Results() const;

    // The bytes that importing `path` may need at most while it decodes.
    static qint64 MemoryNeed(const QString& path);
    // The same for a JPEG of this size, as its header tells it.
    static qint64 JpegMemoryNeed(int width, int height);

private:
    struct TShared;
    std::shared_ptr<TShared> shared_;
    QThreadPool pool_;
};
