// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_set>

// Which entries directly in a folder changed since the last Take, as the
// system reports them (inotify): files written, touched, made, deleted or
// renamed, by this program or another. Used on one thread at a time.
class TFolderChanges {
public:
    explicit TFolderChanges(const std::string& folder);
    ~TFolderChanges();
    TFolderChanges(const TFolderChanges&) = delete;
    TFolderChanges& operator=(const TFolderChanges&) = delete;

    struct TChanges {
        // Nothing can be told: no watch (yet), too many changes at once, or
        // the folder itself was moved or deleted. Everything may have changed.
        bool everything = true;
        bool listing = true;  // an entry was made, deleted or renamed
        std::unordered_set<std::string> names;
    };
    TChanges Take();

private:
    bool Watch();

    std::string folder_;
    int notifications_ = -1;
    int watch_ = -1;
};
