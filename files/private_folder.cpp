// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_folder.h"
#include "german_system_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The session's own runtime folder where there is one: in memory, and only
// this user's; else the system's temporary folder.
std::string TemporaryFolder()
{
    // The first variable that names a folder this process may write to and enter wins; one that is
    // unset, empty or stale is passed over.
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* folder = std::getenv(variable);
        struct stat status;
        if (folder && *folder && stat(folder, &status) == 0 && S_ISDIR(status.st_mode) &&
            access(folder, W_OK | X_OK) == 0)
            return folder;
    }
    return "/tmp";
}

// The process id in a name `prefix`-PID-XXXXXX, or 0.
pid_t OwnerOf(const std::string& name, const std::string& prefix)
{
    // The length test comes first, so that the character after the prefix exists when it is
    // compared.
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] != '-')
        return 0;
    const char* digits = name.c_str() + prefix.size() + 1;
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // With the prefix "quiz", "quiz-4711-aB3xYz" gives 4711, while "quiz-editor-12-x" gives 0,
    // because no digits follow the first hyphen.
    if (end == digits || *end != '-' || pid <= 0)
        return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

void RemoveStalePrivateFolders(const std::string& prefix, const std::string& parent)
{
    namespace fs = std::filesystem;
    // With an error code, a parent that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent.empty() ? TemporaryFolder() : parent, error)) {
        const pid_t pid = OwnerOf(entry.path().filename().string(), prefix);
        // This process may hold other folders of the same prefix that are still in use.
        if (pid == 0 || pid == getpid())
            continue;
        struct stat status;
        // Only this user's own folders, never through a link.
        if (lstat(entry.path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
            continue;
        // Signal 0 is not delivered; it only tests whether the process exists. Just ESRCH proves
        // that it is gone: EPERM means that it runs under another user.
        if (kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        fs::remove_all(entry.path(), error);
    }
}

TPrivateFolder::TPrivateFolder(const std::string& prefix)
{
    RemoveStalePrivateFolders(prefix);
    std::string pattern = TemporaryFolder() + "/" + prefix + "-" + std::to_string(getpid()) + "-XXXXXX";
    // mkdtemp writes the final name over the six X, so it needs a writable buffer that ends in
    // NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes it with mode 0700.
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Im Ordner „" + TemporaryFolder() + "“ lässt sich kein Ordner anlegen: " +
                                 GermanSystemError(errno) + ".");
    path_ = name.data();
}

TPrivateFolder::~TPrivateFolder()
{
    // A destructor must not throw, so a failure to remove is dropped.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::uint64_t FreeBytes(const std::string& path)
{
    struct statvfs status;
    if (statvfs(path.c_str(), &status) != 0)
        return std::numeric_limits<std::uint64_t>::max();
    // Widened before the product, which could pass 32 bits: 2,000,000 blocks of 4096 bytes are
    // 8,192,000,000 bytes.
    return static_cast<std::uint64_t>(status.f_bavail) * status.f_frsize;
}
