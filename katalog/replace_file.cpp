// SPDX-License-Identifier: GPL-3.0-or-later
#include "replace_file.h"

#include "checks/german_text.h"
#include "files/atomic_file.h"

#include <filesystem>

namespace {

// Replaces files through WriteFileAtomically and turns its error into the tool's German text. Both
// public functions pass the result straight to ReplaceText, which words it by the step that
// failed: creating the temporary file is reported against the folder, writing and replacing
// against the file itself. Success becomes an empty string.
std::string ReplaceText(const std::string& path, const TAtomicWriteError& error)
{
    switch (error.step) {
    case TAtomicWriteError::TStep::None: return {};
    case TAtomicWriteError::TStep::CreateTemporary: {
        const std::filesystem::path target(path);
        // A bare file name has no parent path; "." then stands for the current folder.
        const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
        return "In den Ordner " + QuotedText(folder) + " lässt sich nicht schreiben: " +
               GermanFolderError(error.systemError);
    }
    case TAtomicWriteError::TStep::Write:
        return QuotedText(path) + " lässt sich nicht schreiben: " + GermanSystemError(error.systemError);
    case TAtomicWriteError::TStep::Replace: break;
    }
    return QuotedText(path) + " lässt sich nicht ersetzen: " + GermanSystemError(error.systemError);
}

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes)
{
    return ReplaceText(path, WriteFileAtomically(path, bytes));
}

std::string ReplaceFileWith(const std::string& path, const std::function<int(int fd)>& write)
{
    return ReplaceText(path, WriteFileAtomically(path, write));
}
