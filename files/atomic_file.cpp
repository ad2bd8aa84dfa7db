// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace {

using TStep = TAtomicWriteError::TStep;

// The system's error number where the failed call left one, else the
// nearest to what Qt says.
int SystemError(const QSaveFile& file, int systemError)
{
    if (systemError != 0)
        return systemError;
    switch (file.error()) {
    case QFileDevice::ResourceError: return ENOSPC;
    case QFileDevice::PermissionsError: return EACCES;
    default: return EIO;
    }
}

}  // namespace

TAtomicWriteError WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    QSaveFile file(QFile::decodeName(path.string().c_str()));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return {TStep::CreateTemporary, SystemError(file, errno)};
    errno = 0;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const int error = SystemError(file, errno);
        file.cancelWriting();
        return {TStep::Write, error};
    }
    errno = 0;
    if (!file.commit())
        return {file.error() == QFileDevice::RenameError ? TStep::Replace : TStep::Write, SystemError(file, errno)};
    return {};
}
