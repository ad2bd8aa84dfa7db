// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz_file.h"
#include "files/german_system_error.h"

#include "catalogue_file.h"
#include "io_error.h"
#include "load_animals.h"
#include "picture_path.h"

#include "files/private_folder.h"
#include "files/zip_writer.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include <sys/stat.h>

namespace {

constexpr std::string_view kPicturesEntry = "pics/";

[[noreturn]] void Refuse(const std::string& path, const std::string& reason)
{
    throw EInOutError("„" + path + "“ lässt sich nicht öffnen: " + reason + ".");
}

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The folder of the archive that holds the catalogue: its root, or the one
// top folder of a ZIP made of a catalogue folder.
std::string CatalogueFolder(const std::vector<TZipEntry>& entries, const std::string& path)
{
    std::set<std::string> folders;
    for (const TZipEntry& entry : entries) {
        if (entry.name == kCatalogueFileName)
            return {};
        const std::size_t slash = entry.name.find('/');
        if (slash != std::string::npos && entry.name.compare(slash + 1, std::string::npos, kCatalogueFileName) == 0)
            folders.insert(entry.name.substr(0, slash + 1));
    }
    if (folders.empty())
        Refuse(path, std::string("sie enthält keinen Katalog „") + kCatalogueFileName + "“");
    if (folders.size() > 1)
        Refuse(path, std::string("sie enthält mehr als einen Katalog „") + kCatalogueFileName + "“");
    return *folders.begin();
}

struct TChosenEntry {
    std::string target;
    std::uint64_t maxBytes;
};

// Where an entry of the catalogue folder goes, or nothing for one the quiz
// does not use.
std::optional<TChosenEntry> Target(std::string_view name)
{
    if (name == kCatalogueFileName)
        return TChosenEntry{std::string(name), kMaxCatalogueFileBytes};
    if (name.starts_with(kPicturesEntry) && IsPictureFileName(name.substr(kPicturesEntry.size())))
        return TChosenEntry{std::string(name), kMaxQuizPictureBytes};
    return std::nullopt;
}

}  // namespace

void UnpackQuizFile(const std::string& path, const std::string& folder)
{
    UnpackPlannedQuizFile(path, folder, PlanQuizFile(path, folder));
}

std::vector<TZipExtraction> PlanQuizFile(const std::string& path, const std::string& folder)
{
    try {
        const std::vector<TZipEntry> entries =
            ListZipEntries(path, TZipLimits{kMaxQuizFileEntries, kMaxQuizFileBytes});
        const std::string top = CatalogueFolder(entries, path);
        std::vector<TZipExtraction> extractions;
        std::set<std::string> names;
        std::uint64_t total = 0;
        for (const TZipEntry& entry : entries) {
            if (!entry.regular && !entry.folder)
                Refuse(path, "der Eintrag „" + entry.name + "“ ist keine gewöhnliche Datei (ein Verweis oder ein Gerät)");
            if (!entry.name.starts_with(top))
                continue;
            const std::string name = entry.name.substr(top.size());
            if (!names.insert(entry.folder && name.ends_with('/') ? name.substr(0, name.size() - 1) : name).second)
                Refuse(path, "der Eintrag „" + entry.name + "“ steht zweimal darin");
            const auto target = Target(name);
            if (!target || entry.folder)
                continue;
            if (entry.size > target->maxBytes)
                Refuse(path, "„" + entry.name + "“ ist größer als " + Megabytes(target->maxBytes));
            total += entry.size;
            extractions.push_back({entry.name, target->target});
        }
        struct stat status;
        const std::uint64_t archiveBytes = stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
        if (total > kMaxQuizFileBytes)
            Refuse(path, "sie entpackt zu mehr als " + Megabytes(kMaxQuizFileBytes));
        if (total > archiveBytes * kMaxQuizCompressionRatio + kQuizCompressionAllowance)
            Refuse(path, "sie entpackt zu mehr als dem " + std::to_string(kMaxQuizCompressionRatio) +
                             "-Fachen ihrer Größe (eine Archivbombe?)");
        if (total + kQuizCompressionAllowance > FreeBytes(folder))
            Refuse(path, "im Ordner „" + folder + "“ ist nicht genug Platz frei (" + Megabytes(total) + " nötig)");
        if (mkdir((folder + "/pics").c_str(), 0700) != 0)
            Refuse(path, "„" + folder + "/pics“ lässt sich nicht anlegen: " + GermanSystemError(errno));
        return extractions;
    } catch (const EZipError& error) {
        throw EInOutError(error.what());
    }
}

void UnpackPlannedQuizFile(const std::string& path, const std::string& folder,
                           const std::vector<TZipExtraction>& plan,
                           const std::function<bool(const TZipExtraction&)>& written)
{
    try {
        ExtractZipEntries(path, folder, plan, [&](const TZipExtraction& extraction) {
            chmod((folder + "/" + extraction.target).c_str(), 0400);
            return !written || written(extraction);
        });
    } catch (const EZipError& error) {
        throw EInOutError(error.what());
    }
}

void WriteQuizFile(int fd, const std::string& fileName, const std::string& folder,
                   const std::vector<std::string>& pictures)
{
    try {
        TZipWriter writer(fd, fileName);
        writer.AddFile(kCatalogueFileName, folder + "/" + kCatalogueFileName, TZipWriter::TMethod::Deflate);
        for (const std::string& picture : pictures)
            writer.AddFile(picture, folder + "/" + picture, TZipWriter::TMethod::Store);
        writer.Finish();
    } catch (const EZipError& error) {
        throw EInOutError(error.what());
    }
}
