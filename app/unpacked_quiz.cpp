// SPDX-License-Identifier: GPL-3.0-or-later
#include "unpacked_quiz.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/quiz_file.h"

#include "files/regular_file.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Unpacks a quiz file on a worker thread and holds back the opening of files until they are there.
// Unpack sets catalogueThere_ and done_ under mutex_, and the two waiting methods sleep on
// changed_ until then. Once HoldFilesUntilUnpacked has set the gate, WaitForFile runs as a plain
// function and reaches the object and the refusal handler through these two globals.
TUnpackedQuiz* gHolding = nullptr;
void (*gRefused)(const std::string&) = nullptr;

void WaitForFile(const char* path)
{
    // Only the bare catalogue name matches; a longer path to the same file waits for everything.
    if (std::string_view(path) == kCatalogueFileName) {
        try {
            gHolding->WaitForCatalogue();
        } catch (const EInOutError& refused) {
            gRefused(refused.what());
        }
        return;
    }
    if (const std::string error = gHolding->WaitForAll(); !error.empty())
        gRefused(error);
}

// The archive is opened again after the program has entered the private
// folder.
std::string Absolute(const std::string& path)
{
    // libarchive turns each entry's time into the local time: without TZ,
    // the C library looks at /etc/localtime again for every entry, which
    // costs a quiz of 1,000 pictures milliseconds. This is the same zone.
    setenv("TZ", ":/etc/localtime", 0);
    return std::filesystem::absolute(path).string();
}

}  // namespace

// The path is made absolute on the calling thread, before the new one starts. thread_ is declared
// last, so the members Unpack uses exist by then.
TUnpackedQuiz::TUnpackedQuiz(const std::string& path)
    : folder_(kUnpackedQuizPrefix), thread_([this, path = Absolute(path)] { Unpack(path); })
{
}

TUnpackedQuiz::~TUnpackedQuiz()
{
    if (gHolding == this) {
        SetOpenGate(nullptr);
        gHolding = nullptr;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Must come before the members are destroyed, as the thread still uses them.
    thread_.join();
}

void TUnpackedQuiz::Unpack(const std::string& path)
{
    std::string error;
    try {
        const auto plan = PlanQuizFile(path, folder_.Path());
        UnpackPlannedQuizFile(path, folder_.Path(), plan, [this](const TZipExtraction& extraction) {
            const std::lock_guard lock(mutex_);
            if (extraction.target == kCatalogueFileName) {
                catalogueThere_ = true;
                changed_.notify_all();
            }
            return !stop_;
        });
    } catch (const EInOutError& refused) {
        error = refused.what();
    }
    const std::lock_guard lock(mutex_);
    error_ = error;
    // Set after a refusal too, or the waiting threads would sleep forever.
    done_ = true;
    changed_.notify_all();
}

void TUnpackedQuiz::WaitForCatalogue()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return catalogueThere_ || done_; });
    if (!catalogueThere_)
        throw EInOutError(error_);
}

std::string TUnpackedQuiz::WaitForAll()
{
    // Only this thread sets done_, so waiting for it here would never end.
    if (std::this_thread::get_id() == thread_.get_id())
        return {};
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    return error_;
}

void TUnpackedQuiz::HoldFilesUntilUnpacked(void (*refused)(const std::string& text))
{
    gHolding = this;
    gRefused = refused;
    // Last, so that the gate finds both globals set.
    SetOpenGate(WaitForFile);
}
