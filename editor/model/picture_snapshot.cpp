// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/picture_snapshot.h"

#include "editor/model/catalogue_document.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Rows [from, to) of the document, worked out anew, appended to `next`
// (their stand-ins to `standIns`) and to the per-row `held` and `marks`.
void AddRows(const TCatalogueDocument& document, std::size_t from, std::size_t to, TPictureSnapshot& next,
             TQuizAnimals& standIns, std::vector<std::weak_ptr<TStoredPicture>>& held, std::vector<std::uint8_t>& marks)
{
    const QString pictures = document.Folder() + QStringLiteral("/pics/");
    for (std::size_t i = from; i < to; ++i) {
        const TEditorRow& row = document.Rows()[i];
        const bool inPlace = document.PictureInPlace(row);
        next.records.push_back(row.record);
        next.checkable.push_back(inPlace || !row.picture);
        next.pictures.push_back(reinterpret_cast<std::uintptr_t>(row.picture.get()));
        held.push_back(row.picture);
        // A renamed row's file is still its picture until the save.
        const QString* file = row.picture ? &row.picture->File() : nullptr;
        const bool standIn = !inPlace && file && file->startsWith(pictures) && file->endsWith(QStringLiteral(".jpg"));
        if (standIn) {
            TQuizAnimal animal{};
            animal.Name.Assign(file->mid(pictures.size()).chopped(4).toStdString());
            standIns.push_back(animal);
        }
        marks.push_back(standIn);
    }
}

}  // namespace

TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document)
{
    return *TPictureSnapshots().Take(document);
}

std::shared_ptr<const TPictureSnapshot> TPictureSnapshots::Take(const TCatalogueDocument& document)
{
    auto next = std::make_shared<TPictureSnapshot>();
    if (document.Folder().isEmpty()) {
        last_.reset();
        held_.clear();
        standIns_.clear();
        return next;
    }
    const std::vector<TEditorRow>& rows = document.Rows();
    const std::size_t count = rows.size();
    // A save moves pictures into place and out; another folder may hold
    // them elsewhere.
    const bool follows = last_ && folder_ == document.Folder() && saves_ == document.Saves();
    const std::size_t before = follows ? last_->rows : 0;
    // The same record and the same picture object; the held picture keeps
    // its control block, so that no other object can share it.
    const auto same = [&](std::size_t row, std::size_t old) {
        const TEditorRow& now = rows[row];
        return std::memcmp(&now.record, &last_->records[old], sizeof(TQuizAnimal)) == 0 &&
               reinterpret_cast<std::uintptr_t>(now.picture.get()) == last_->pictures[old] &&
               !held_[old].owner_before(now.picture) && !now.picture.owner_before(held_[old]);
    };
    std::size_t front = 0, back = 0;  // rows alike at the start and at the end
    while (front < std::min(count, before) && same(front, front))
        ++front;
    while (back < std::min(count, before) - front && same(count - 1 - back, before - 1 - back))
        ++back;

    next->folder = follows ? last_->folder : std::filesystem::path(QFile::encodeName(document.Folder()).toStdString());
    next->rows = count;
    // The stand-ins of the rows kept, before and after those worked out anew.
    const std::size_t oldStandIns = follows ? last_->records.size() - before : 0;
    const auto standInsBefore = static_cast<std::size_t>(std::count(standIns_.begin(), standIns_.begin() + front, 1));
    const auto standInsAfter =
        static_cast<std::size_t>(std::count(standIns_.end() - static_cast<std::ptrdiff_t>(back), standIns_.end(), 1));
    next->records.reserve(count + oldStandIns);
    next->checkable.reserve(count);
    next->pictures.reserve(count);
    if (follows) {
        next->records.assign(last_->records.begin(), last_->records.begin() + front);
        next->checkable.assign(last_->checkable.begin(), last_->checkable.begin() + front);
        next->pictures.assign(last_->pictures.begin(), last_->pictures.begin() + front);
    }
    std::vector<std::weak_ptr<TStoredPicture>> held;
    std::vector<std::uint8_t> marks;
    TQuizAnimals standIns;
    AddRows(document, front, count - back, *next, standIns, held, marks);
    if (follows) {
        const auto keptFrom = static_cast<std::ptrdiff_t>(before - back);
        next->records.insert(next->records.end(), last_->records.begin() + keptFrom,
                             last_->records.begin() + static_cast<std::ptrdiff_t>(before));
        next->checkable.insert(next->checkable.end(), last_->checkable.begin() + keptFrom, last_->checkable.end());
        next->pictures.insert(next->pictures.end(), last_->pictures.begin() + keptFrom, last_->pictures.end());
        const auto oldStandIn = last_->records.begin() + static_cast<std::ptrdiff_t>(before);
        next->records.insert(next->records.end(), oldStandIn, oldStandIn + static_cast<std::ptrdiff_t>(standInsBefore));
        next->records.insert(next->records.end(), standIns.begin(), standIns.end());
        next->records.insert(next->records.end(), last_->records.end() - static_cast<std::ptrdiff_t>(standInsAfter),
                             last_->records.end());
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(front), held_.begin() + keptFrom);
        held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(front), std::make_move_iterator(held.begin()),
                     std::make_move_iterator(held.end()));
        standIns_.erase(standIns_.begin() + static_cast<std::ptrdiff_t>(front), standIns_.begin() + keptFrom);
        standIns_.insert(standIns_.begin() + static_cast<std::ptrdiff_t>(front), marks.begin(), marks.end());
    } else {
        next->records.insert(next->records.end(), standIns.begin(), standIns.end());
        held_ = std::move(held);
        standIns_ = std::move(marks);
    }
    last_ = next;
    folder_ = document.Folder();
    saves_ = document.Saves();
    return next;
}
