// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/folder_changes.h"

#include <climits>
#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Gathers the inotify events of one folder into a set of changed names, without blocking. Take
// empties the queue; while there is no watch it tries to set one and answers that everything may
// have changed. A lost watch or an overflowing queue ends in the same answer, followed by a new
// watch.
constexpr std::uint32_t kContentEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
constexpr std::uint32_t kListingEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// The kernel sends IN_IGNORED, IN_Q_OVERFLOW and IN_UNMOUNT unasked, so Watch requests only the
// other two.
constexpr std::uint32_t kLostEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW | IN_UNMOUNT;

}  // namespace

TFolderChanges::TFolderChanges(const std::string& folder)
    : folder_(folder), notifications_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
}

TFolderChanges::~TFolderChanges()
{
    if (notifications_ >= 0)
        ::close(notifications_);
}

bool TFolderChanges::Watch()
{
    if (notifications_ < 0)
        return false;
    watch_ = inotify_add_watch(notifications_, folder_.c_str(),
                               kContentEvents | kListingEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    return watch_ >= 0;
}

TFolderChanges::TChanges TFolderChanges::Take()
{
    TChanges changes;
    if (watch_ < 0) {
        // What happened before the watch is unknown; from now on it is told.
        Watch();
        return changes;
    }
    changes.everything = false;
    changes.listing = false;
    // Events are read in place, hence the alignment. There is room for 16 events with the longest
    // names; a buffer too small for the next event would make read fail.
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t got = ::read(notifications_, buffer, sizeof buffer);
        if (got <= 0)
            break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // len counts the name with its padding zeros, so this step lands on the next event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // Events of a watch given up on come after it; they are told already.
            if (event->wd != watch_ && !(event->mask & IN_Q_OVERFLOW))
                continue;
            if (event->mask & kLostEvents) {
                changes.everything = changes.listing = true;
            } else if (event->len > 0) {
                changes.names.insert(event->name);
                changes.listing = changes.listing || (event->mask & kListingEvents);
            }
        }
    }
    if (changes.everything) {
        // A watch follows the folder itself, not its path. After a move it has to be dropped so
        // that Watch can look at the path again; if that fails, watch_ stays -1 and the next Take
        // retries.
        if (watch_ >= 0)
            inotify_rm_watch(notifications_, watch_);
        watch_ = -1;
        Watch();
    }
    return changes;
}
