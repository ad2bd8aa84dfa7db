// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/stored_picture.h"

#include "editor/model/file_error_text.h"
#include "editor/model/picture_names.h"
#include "pictures/photo_metadata.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

// Keeps one picture's bytes reachable from whichever source holds them: a file, memory, or a
// reader function. Bytes and Exists ask the reader first, then the file, then memory. Detach turns
// the other two sources into memory and SettleAt turns any source into a file, each clearing what
// it replaces so that one source stays in force. The file name and the credit are worked out on
// first use and cached in mutable members.
std::shared_ptr<TStoredPicture> TStoredPicture::OnDisk(const QString& file, TPlace place)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->file_ = file;
    picture->place_ = std::move(place);
    return picture;
}

std::shared_ptr<TStoredPicture> TStoredPicture::AtPlace(TPlace place)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->place_ = std::move(place);
    picture->fileToMake_ = true;
    return picture;
}

void TStoredPicture::MakeFile() const
{
    file_ = PictureFileIn(place_.folder, place_.name);
    fileToMake_ = false;
}

std::shared_ptr<TStoredPicture> TStoredPicture::InMemory(const QByteArray& jpeg,
                                                         std::optional<std::filesystem::perms> permissions)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->bytes_ = jpeg;
    picture->detachedPermissions_ = permissions;
    return picture;
}

std::shared_ptr<TStoredPicture> TStoredPicture::ReadWhenAsked(TReader read)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->read_ = std::move(read);
    return picture;
}

TStoredPicture::~TStoredPicture()
{
    // HasFile() is also true while the name is still to be made, so File() may build it here
    // before the path is handed on.
    if (owned_ && orphans_ && HasFile())
        orphans_->push_back(File());
}

bool TStoredPicture::Exists() const
{
    if (read_)
        return true;
    return HasFile() ? QFileInfo(File()).isFile() : !bytes_.isEmpty();
}

QByteArray TStoredPicture::Bytes(QString* error) const
{
    if (read_)
        return read_(error);
    if (!HasFile())
        return bytes_;
    QFile file(File());
    // Cleared so that an older error is not reported; a path that is no regular file may leave it
    // at 0, which then reads as ENOENT.
    errno = 0;
    if (!QFileInfo(File()).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = SystemErrorText(errno != 0 ? errno : ENOENT);
        return {};
    }
    return file.readAll();
}

const TPhotoCredit& TStoredPicture::Credit() const
{
    if (!credit_) {
        const QByteArray bytes = Bytes();
        // A file that cannot be read now may be there when asked again.
        static const TPhotoCredit kNone;
        if (bytes.isEmpty())
            return kNone;
        credit_ = ReadPhotoCredit({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    }
    return *credit_;
}

std::optional<std::filesystem::perms> TStoredPicture::Permissions() const
{
    if (!HasFile())
        return detachedPermissions_;
    std::error_code error;
    const auto status = std::filesystem::status(QFile::encodeName(File()).toStdString(), error);
    if (error || !std::filesystem::is_regular_file(status))
        return std::nullopt;
    return status.permissions() & std::filesystem::perms::mask;
}

void TStoredPicture::Detach()
{
    if (!HasFile() && !read_)
        return;
    // Both calls look at the file, or the reader, so they must come before the members below are
    // cleared. A picture with a reader has no file and keeps the permissions it had.
    detachedPermissions_ = Permissions();
    bytes_ = Bytes();
    file_.clear();
    fileToMake_ = false;
    place_ = {};
    read_ = nullptr;
}

void TStoredPicture::SettleAt(const QString& file, TPlace place)
{
    file_ = file;
    fileToMake_ = false;
    place_ = std::move(place);
    // The file now holds the bytes, so memory is given back; credit and thumbnail stay, being made
    // from the same bytes.
    bytes_.clear();
    read_ = nullptr;
    detachedPermissions_.reset();
}

void TStoredPicture::SetThumbnail(const QImage& image)
{
    thumbnail_ = image;
    thumbnailTried_ = true;
}
