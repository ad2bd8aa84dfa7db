// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/end_on_signal.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace {

// Blocks the three ending signals and waits for one on a detached thread. That thread removes the
// registered folder and exits with 128 plus the signal's number, 143 for SIGTERM. gMutex guards
// gFolder, which RemoveOnSignal sets from other threads.
std::mutex gMutex;
std::string gFolder;

}  // namespace

void RemoveOnSignal(const std::string& folder)
{
    const std::lock_guard lock(gMutex);
    gFolder = folder;
}

void EndOnSignalRemoving()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&ending, signal);
    if (pthread_sigmask(SIG_BLOCK, &ending, nullptr) != 0)
        return;
    std::thread([ending] {
        int signal = 0;
        if (sigwait(&ending, &signal) != 0)
            return;
        {
            const std::lock_guard lock(gMutex);
            std::error_code ignored;
            if (!gFolder.empty())
                std::filesystem::remove_all(gFolder, ignored);
        }
        // Runs no destructors or atexit handlers, which could collide with threads still at work.
        std::_Exit(128 + signal);
    }).detach();
}
