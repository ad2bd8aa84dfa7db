// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/save_file.h"

#include "editor/model/file_error_text.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace {

// The temporary file is made in the target's folder: a refusal there is
// the folder's.
QString Reason(const QSaveFile& file, int systemError)
{
    if (systemError == 0) {
        switch (file.error()) {
        case QFileDevice::ResourceError: systemError = ENOSPC; break;
        case QFileDevice::PermissionsError: systemError = EACCES; break;
        default: systemError = EIO; break;
        }
    }
    return FolderErrorText(systemError);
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
