// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Writes `bytes` to a temporary file next to `path` and renames it into
// place, so that a crash or a full disk leaves the old file whole. Returns a
// German error text, empty on success.
QString SaveFileAtomically(const QString& path, const QByteArray& bytes);

// Files of one save that replace none of the old ones until all are
// written: each is written in full to a new file beside its place, and all
// are moved into place at the end. What is not moved is removed again.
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
