// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/save_file.h"

#include "editor/model/file_error_text.h"
#include "files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::filesystem::path NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Writes `written`; an error names `path`, the file the user knows.
QString AtomicWriteErrorText(const TAtomicWriteError& error, const QString& path)
{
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


std::optional<std::filesystem::perms> PermissionsOf(const QString& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(NativePath(path), error);
    if (error || !std::filesystem::is_regular_file(status))
        return std::nullopt;
    return status.permissions() & std::filesystem::perms::mask;
}

// Writes the file `written`, which must not be there yet, whole and to the
// disk: it is a file of its own until it is moved into place, so that no
// temporary file of its own is needed. What is left of it on an error goes.
TAtomicWriteError WriteNewFile(const QString& written, const std::function<int(int fd)>& write,
                               std::optional<std::filesystem::perms> permissions)
{
    using TStep = TAtomicWriteError::TStep;
    const QByteArray native = QFile::encodeName(written);
    errno = 0;
    // Never through a link that someone put there meanwhile.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {TStep::CreateTemporary, errno != 0 ? errno : EIO};
    TAtomicWriteError failed;
    // Before the bytes: a private photo is never readable by others, not
    // even while it is being written.
    if (permissions &&
        ::fchmod(fd, static_cast<mode_t>(*permissions & std::filesystem::perms::mask)) != 0)
        failed = {TStep::CreateTemporary, errno};
    else if (const int error = write(fd); error != 0)
        failed = {TStep::Write, error};
    else if (::fsync(fd) != 0)
        failed = {TStep::Write, errno};
    if (::close(fd) != 0 && !failed)
        failed = {TStep::Write, errno};
    if (failed)
        ::unlink(native.constData());
    return failed;
}

// A name beside `path` that no file has, so that nothing is written over.
QString UnusedNameBeside(const QString& path)
{
    const QFileInfo info(path);
    const QString base = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".neu");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QString::number(n);
    return name;
}

}  // namespace

TStagedFiles::~TStagedFiles()
{
    for (std::size_t i = moved_; i < staged_.size(); ++i)
        QFile::remove(staged_[i].written);
}

QString TStagedFiles::Write(const QString& path, const QByteArray& bytes,
                           std::optional<std::filesystem::perms> permissions)
{
    return Write(path, [&bytes](int fd) { return WriteAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())); },
                 permissions);
}

QString TStagedFiles::Write(const QString& path, const std::function<int(int fd)>& write,
                           std::optional<std::filesystem::perms> permissions)
{
    // Found now, before anything is moved, rather than by the rename.
    if (QFileInfo(path).isDir())
        return QStringLiteral("„%1“ lässt sich nicht speichern: %2")
            .arg(QDir::toNativeSeparators(path), FolderErrorText(EISDIR));
    const QString written = UnusedNameBeside(path);
    // A file that is replaced keeps who may read it.
    if (!permissions)
        permissions = PermissionsOf(path);
    if (QString failed = AtomicWriteErrorText(WriteNewFile(written, write, permissions), path); !failed.isEmpty())
        return failed;
    staged_.push_back({written, path});
    return {};
}

QString TStagedFiles::MoveIntoPlace()
{
    for (; moved_ < staged_.size(); ++moved_) {
        const TStaged& file = staged_[moved_];
        std::error_code error;
        std::filesystem::rename(NativePath(file.written), NativePath(file.path), error);
        if (error)
            return QStringLiteral("„%1“ lässt sich nicht speichern: %2")
                .arg(QDir::toNativeSeparators(file.path), FolderErrorText(error.value()));
    }
    return {};
}

QString ReplaceFileWith(const QString& path, const std::function<int(int fd)>& write)
{
    return AtomicWriteErrorText(WriteFileAtomically(NativePath(path), write), path);
}
