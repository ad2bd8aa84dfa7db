// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TStep = TAtomicWriteError::TStep;

// The system's error number where the failed call left one, else the
// nearest to what Qt says.
int SystemError(const QSaveFile& file, int systemError)
{
    // The result is never 0, so a failed step always carries an error number.
    if (systemError != 0)
        return systemError;
    switch (file.error()) {
    case QFileDevice::ResourceError: return ENOSPC;
    case QFileDevice::PermissionsError: return EACCES;
    default: return EIO;
    }
}

}  // namespace

TAtomicWriteError WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                      std::optional<std::filesystem::perms> permissions)
{
    return WriteFileAtomically(path, [bytes](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); }, permissions);
}

int WriteAll(int fd, const char* bytes, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        // The system may take fewer bytes than asked: of 10 bytes with 4 written, the next call
        // starts at the fifth with 6 left.
        const ssize_t wrote = ::write(fd, bytes + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as EIO, since trying again could loop without end.
        if (wrote <= 0)
            return wrote < 0 && errno != 0 ? errno : EIO;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

TAtomicWriteError WriteFileAtomically(const std::filesystem::path& path, const std::function<int(int fd)>& write,
                                      std::optional<std::filesystem::perms> permissions)
{
    QSaveFile file(QFile::decodeName(path.string().c_str()));
    // Cleared first, so that SystemError does not take a number left by an earlier call for the
    // reason of this one.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return {TStep::CreateTemporary, SystemError(file, errno)};
    // Before the bytes: a private photo is never readable by others, not
    // even while it is being written.
    if (permissions &&
        ::fchmod(static_cast<int>(file.handle()), static_cast<mode_t>(*permissions & std::filesystem::perms::mask)) != 0) {
        // Kept before cancelWriting, whose own system calls may change errno.
        const int error = errno;
        file.cancelWriting();
        return {TStep::CreateTemporary, error};
    }
    // The writer goes straight to the descriptor, past QSaveFile. When it fails, cancelWriting
    // makes sure that the target stays as it was, and the writer's number is passed on unchanged.
    if (const int error = write(static_cast<int>(file.handle())); error != 0) {
        file.cancelWriting();
        return {TStep::Write, error};
    }
    errno = 0;
    if (!file.commit())
        return {file.error() == QFileDevice::RenameError ? TStep::Replace : TStep::Write, SystemError(file, errno)};
    return {};
}
