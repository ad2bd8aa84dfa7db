// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_file.h"

#include "system_text.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace {

// Writes a file through QSaveFile, which fills a temporary file and puts it in place of the target
// on commit, so that a failure before then leaves the old file whole. Each step clears errno
// first; Reason prefers it and falls back on Qt's kind of error when it stayed 0.
QString Reason(const QSaveFile& file, int systemError)
{
    if (systemError != 0)
        return SystemErrorText(systemError);
    switch (file.error()) {
    case QFileDevice::ResourceError: return SystemErrorText(ENOSPC);
    case QFileDevice::PermissionsError: return SystemErrorText(EACCES);
    default: return SystemErrorText(EIO);
    }
}

}  // namespace

QString SaveFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("„%1“ lässt sich nicht anlegen: %2")
            .arg(QDir::toNativeSeparators(path), Reason(file, errno));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        // Taken at once, before later calls can change errno.
        const int error = errno;
        file.cancelWriting();
        return QStringLiteral("„%1“ lässt sich nicht schreiben: %2")
            .arg(QDir::toNativeSeparators(path), Reason(file, error));
    }
    errno = 0;
    if (!file.commit())
        return QStringLiteral("„%1“ lässt sich nicht speichern: %2")
            .arg(QDir::toNativeSeparators(path), Reason(file, errno));
    return {};
}
