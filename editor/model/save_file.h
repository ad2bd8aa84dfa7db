// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/atomic_file.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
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

    // A German error text, empty on success. The file gets `permissions`
    // when given, else those of the file it replaces.
    QString Write(const QString& path, const QByteArray& bytes,
                  std::optional<std::filesystem::perms> permissions = {});
    // The same for what `write` writes to the new file's descriptor (0 or
    // the system's error number), for bytes made as they are written.
    QString Write(const QString& path, const std::function<int(int fd)>& write,
                  std::optional<std::filesystem::perms> permissions = {});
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

// Replaces `path` whole or not at all with what `write` writes to a new
// file's descriptor (0 or the system's error number). A German error text,
// empty on success.
QString ReplaceFileWith(const QString& path, const std::function<int(int fd)>& write);
