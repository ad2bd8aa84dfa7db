// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/stored_picture.h"

#include "editor/model/file_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

std::shared_ptr<TStoredPicture> TStoredPicture::OnDisk(const QString& file, TPlace place)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->file_ = file;
    picture->place_ = std::move(place);
    return picture;
}

std::shared_ptr<TStoredPicture> TStoredPicture::InMemory(const QByteArray& jpeg)
{
    auto picture = std::make_shared<TStoredPicture>();
    picture->bytes_ = jpeg;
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
    if (owned_ && orphans_ && !file_.isEmpty())
        orphans_->push_back(file_);
}

bool TStoredPicture::Exists() const
{
    if (read_)
        return true;
    return file_.isEmpty() ? !bytes_.isEmpty() : QFileInfo(file_).isFile();
}

QByteArray TStoredPicture::Bytes(QString* error) const
{
    if (read_)
        return read_(error);
    if (file_.isEmpty())
        return bytes_;
    QFile file(file_);
    errno = 0;
    if (!QFileInfo(file_).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = SystemErrorText(errno != 0 ? errno : ENOENT);
        return {};
    }
    return file.readAll();
}

std::optional<std::filesystem::perms> TStoredPicture::Permissions() const
{
    if (file_.isEmpty())
        return detachedPermissions_;
    std::error_code error;
    const auto status = std::filesystem::status(QFile::encodeName(file_).toStdString(), error);
    if (error || !std::filesystem::is_regular_file(status))
        return std::nullopt;
    return status.permissions() & std::filesystem::perms::mask;
}

void TStoredPicture::Detach()
{
    if (file_.isEmpty() && !read_)
        return;
    detachedPermissions_ = Permissions();
    bytes_ = Bytes();
    file_.clear();
    place_ = {};
    read_ = nullptr;
}

void TStoredPicture::SettleAt(const QString& file, TPlace place)
{
    file_ = file;
    place_ = std::move(place);
    bytes_.clear();
    read_ = nullptr;
    detachedPermissions_.reset();
}

void TStoredPicture::SetThumbnail(const QImage& image)
{
    thumbnail_ = image;
    thumbnailTried_ = true;
}
