// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/folder_access.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

// Looks at the permission bits before asking access, which would let root pass without any write
// bit; a path that stat cannot read counts as not writable.
bool IsWritablePath(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (stat(name.constData(), &status) != 0)
        return false;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return access(name.constData(), W_OK) == 0;
}
