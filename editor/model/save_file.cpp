// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/save_file.h"

#include "editor/model/file_error_text.h"
#include "files/atomic_file.h"

#include <QDir>
#include <QFile>

QString SaveFileAtomically(const QString& path, const QByteArray& bytes)
{
    const TAtomicWriteError error =
        WriteFileAtomically(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // The temporary file is made in the target's folder: a refusal there is
    // the folder's.
    const QString reason = FolderErrorText(error.systemError);
    const QString shown = QDir::toNativeSeparators(path);
    switch (error.step) {
    case TAtomicWriteError::TStep::None: return {};
    case TAtomicWriteError::TStep::CreateTemporary:
        return QStringLiteral("„%1“ lässt sich nicht anlegen: %2").arg(shown, reason);
    case TAtomicWriteError::TStep::Write:
        return QStringLiteral("„%1“ lässt sich nicht schreiben: %2").arg(shown, reason);
    case TAtomicWriteError::TStep::Replace: break;
    }
    return QStringLiteral("„%1“ lässt sich nicht speichern: %2").arg(shown, reason);
}
