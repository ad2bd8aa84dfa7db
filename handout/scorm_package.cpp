// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorm_package.h"

#include "catalogue/io_error.h"
#include "catalogue/load_animals.h"
#include "catalogue/quiz_file.h"
#include "files/zip_writer.h"
#include "handout/page_text.h"
#include "handout/web_page.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <cerrno>
#include <optional>
#include <set>
#include <vector>

namespace {

// Each picture is read once where memory allows: the page takes it first,
// and its entry in pics/ then comes from memory, up to this many bytes.
constexpr std::uint64_t kKeptPictureBytes = 256u << 20;

// A megabyte at a time rather than libarchive's ten kilobytes: the package
// is twice the quiz file's bytes, and in small writes the system's own
// work on each byte cost more than anything else the package's writing did.
constexpr std::size_t kWriteBytes = 1u << 20;

// ZIP headers of an entry: its local header and its central directory
// record, with room for their extra fields.
constexpr std::uint64_t kEntryOverhead = 256;

// The same catalogue gives the same identifier, so that a platform sees a
// package handed on again as the same.
std::string IdentifierOf(const THandout& handout)
{
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(handout.catalogue.data(), static_cast<qsizetype>(handout.catalogue.size())),
        QCryptographicHash::Sha256);
    return "wildrix-" + hash.toHex().left(16).toStdString();
}

}  // namespace

std::string ScormManifest(const std::string& title, const std::string& identifier)
{
    const std::string shownTitle = XmlEscaped(title);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<manifest identifier=\"" + identifier + "\" version=\"1.0\"\n"
           "          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
           "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"\n"
           "          xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
           "          xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd"
           " http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd"
           " http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">\n"
           "  <metadata>\n"
           "    <schema>ADL SCORM</schema>\n"
           "    <schemaversion>1.2</schemaversion>\n"
           "  </metadata>\n"
           "  <organizations default=\"" + identifier + "-org\">\n"
           "    <organization identifier=\"" + identifier + "-org\">\n"
           "      <title>" + shownTitle + "</title>\n"
           "      <item identifier=\"" + identifier + "-item\" identifierref=\"" + identifier + "-sco\">\n"
           "        <title>" + shownTitle + "</title>\n"
           "      </item>\n"
           "    </organization>\n"
           "  </organizations>\n"
           "  <resources>\n"
           "    <resource identifier=\"" + identifier + "-sco\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"index.html\">\n"
           "      <file href=\"index.html\"/>\n"
           "    </resource>\n"
           "  </resources>\n"
           "</manifest>\n";
}

void WriteScormPackage(int fd, const std::string& fileName, const THandout& handout)
{
    const TWebPage page(handout);
    const std::string manifest = ScormManifest(handout.title, IdentifierOf(handout));
    std::set<std::string> entries;
    std::uint64_t size = page.Size() + manifest.size() + handout.catalogue.size() + 3 * kEntryOverhead;
    for (const THandoutPicture& picture : handout.pictures) {
        if (entries.insert(picture.entry).second)
            size += picture.bytes + picture.entry.size() * 2 + kEntryOverhead;
    }
    if (page.Size() > kMaxWebPageBytes || size > kMaxQuizFileBytes)
        throw EInOutError(TooLargeText("Das Paket „" + fileName + "“", size, kMaxQuizFileBytes), EFBIG);
    try {
        TZipWriter writer(fd, fileName, kWriteBytes);
        writer.AddBytes("imsmanifest.xml", manifest, TZipWriter::TMethod::Deflate);
        // Base64 deflates by a quarter only, and slowly.
        writer.Begin("index.html", page.Size(), TZipWriter::TMethod::Store);
        std::vector<std::optional<std::string>> kept(handout.pictures.size());
        std::uint64_t keptBytes = 0;
        page.Write([&writer](std::string_view piece) { writer.Write(piece); },
                   [&](std::size_t index, std::string&& jpeg) {
                       if (keptBytes + jpeg.size() > kKeptPictureBytes)
                           return;
                       keptBytes += jpeg.size();
                       kept[index] = std::move(jpeg);
                   });
        writer.AddBytes(kCatalogueFileName, handout.catalogue, TZipWriter::TMethod::Deflate);
        entries.clear();
        for (std::size_t i = 0; i < handout.pictures.size(); ++i) {
            const THandoutPicture& picture = handout.pictures[i];
            if (entries.insert(picture.entry).second)
                writer.AddBytes(picture.entry, kept[i] ? *kept[i] : handout.readPicture(picture),
                                TZipWriter::TMethod::Store);
        }
        writer.Finish();
    } catch (const EZipError& error) {
        throw EInOutError(error.what(), EIO);
    }
}
