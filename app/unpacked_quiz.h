// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/private_folder.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A quiz file unpacked into a private folder on a thread of its own, while
// the window starts: the catalogue as soon as it is there, the pictures
// behind it. Ending the object stops the thread and removes the folder.
class TUnpackedQuiz {
public:
    explicit TUnpackedQuiz(const std::string& path);  // raises std::runtime_error
    ~TUnpackedQuiz();
    TUnpackedQuiz(const TUnpackedQuiz&) = delete;
    TUnpackedQuiz& operator=(const TUnpackedQuiz&) = delete;

    const std::string& Folder() const { return folder_.Path(); }

    // Waits until the catalogue is unpacked; raises EInOutError with the
    // refusal when it is not.
    void WaitForCatalogue();

    // Waits until all is unpacked; the refusal's text, or empty. On the
    // unpacking thread itself it returns at once.
    std::string WaitForAll();

    // From now until the object ends, the catalogue is opened (by
    // OpenRegularFile) only when it is unpacked, and every other file only
    // when all is. A refusal found meanwhile is given to `refused`, which is
    // to end the program; should it return, the file is opened as it is.
    void HoldFilesUntilUnpacked(void (*refused)(const std::string& text));

private:
    void Unpack(const std::string& path);

    TPrivateFolder folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool catalogueThere_ = false;
    bool done_ = false;
    bool stop_ = false;
    std::string error_;
    std::thread thread_;
};

// The prefix of the private folders; left-overs of a crash are removed at
// the next start.
inline constexpr const char* kUnpackedQuizPrefix = "wildrix-quiz";
