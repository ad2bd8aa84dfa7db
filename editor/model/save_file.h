// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The files of one save, which replace none of the old ones until all are
// written: each is written in full, atomically, to a new file beside its
// place, and all are moved into place at the end, so that a crash or a full
// disk midway leaves every old file whole. What is not moved is removed
// again.
class TStagedFiles {
public:
    TStagedFiles() = default;
    ~TStagedFiles();
    TStagedFiles(const TStagedFiles&) = delete;
    TStagedFiles& operator=(const TStagedFiles&) = delete;

    // A German error text, empty on success.
    QString Write(const QString& path, const QByteArray& bytes);
    // Renames each file into place in the order written; a rename needs no
    // room on the disk. A German error text, empty on success.
    QString MoveIntoPlace();

private:
    struct TStaged {
        QString written;
        QString path;
    };
    std::vector<TStaged> staged_;
    std::size_t moved_ = 0;
};
