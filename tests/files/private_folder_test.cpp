// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/private_folder.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers it copied from the test process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Without the wait the child would stay a zombie, whose id still belongs to an existing
    // process.
    waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

TEST(PrivateFolder, IsOnlyTheUsersAndGoneAtTheEnd)
{
    // Declared outside the block so that the path can still be checked after the folder object is
    // destroyed.
    std::string path;
    {
        const TPrivateFolder folder("wildrix-test");
        path = folder.Path();
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        // A folder with content shows that the removal at the end is recursive.
        std::filesystem::create_directories(path + "/pics");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(PrivateFolder, RemovesWhatEndedProcessesLeftAndNothingElse)
{
    TTempFolder parent;
    const std::string dead = "wildrix-test-" + std::to_string(EndedProcess()) + "-abc";
    // The parent of the test process stands for a running owner.
    const std::string alive = "wildrix-test-" + std::to_string(getppid()) + "-abc";
    // The owner has ended here as well, so the differing prefix alone has to keep this folder.
    const std::string other = "wildrix-other-" + std::to_string(EndedProcess()) + "-abc";
    for (const std::string& name : {dead, alive, other}) {
        fs::create_directories(parent / name / "pics");
        parent.Write(name + "/pics/Elch.jpg", "x");
    }
    // The link has the right prefix and an ended owner, so its name qualifies for removal, while
    // it points into the folder that must stay. Following it would delete the picture checked in
    // the last line.
    fs::create_directory_symlink(parent / other, parent / ("wildrix-test-" + std::to_string(EndedProcess()) + "-link"));
    RemoveStalePrivateFolders("wildrix-test", parent.Path().string());
    EXPECT_FALSE(fs::exists(parent / dead));
    EXPECT_TRUE(fs::exists(parent / alive / "pics/Elch.jpg"));
    EXPECT_TRUE(fs::exists(parent / other / "pics/Elch.jpg"));
}
