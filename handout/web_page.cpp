// SPDX-License-Identifier: GPL-3.0-or-later
#include "web_page.h"

#include "catalogue/io_error.h"
#include "files/german_system_error.h"
#include "handout/base64.h"
#include "handout/page_text.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include <unistd.h>

namespace {

// The constructor insists on one occurrence of each marker but @TITLE@, which may stand anywhere
// and any number of times.
constexpr std::string_view kCsp = "@CSP@", kTitle = "@TITLE@", kStyle = "@STYLE@", kScript = "@SCRIPT@",
                           kData = "@DATA@";
// With a type that is no script type the browser keeps the element's text as data and does not run
// it.
constexpr std::string_view kCatalogueTag = "<script type=\"application/octet-stream\" id=\"wildrix-katalog\">";
// Ends inside the attribute; the constructor appends the escaped name and closes the tag.
constexpr std::string_view kPictureTagStart =
    "<script type=\"application/octet-stream\" class=\"wildrix-bild\" data-name=\"";
constexpr std::string_view kDataEnd = "</script>\n";

struct TFilling {
    std::string_view marker;
    std::string value;
};

// `text` with every marker of `fillings` replaced in one pass, so that a
// value is never searched for markers itself.
std::string Filled(std::string_view text, const std::vector<TFilling>& fillings)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // An "@" that begins no known marker is copied like any other character.
        const auto filling = text[i] != '@' ? fillings.end()
                                            : std::find_if(fillings.begin(), fillings.end(), [&](const TFilling& f) {
                                                  return text.substr(i).starts_with(f.marker);
                                              });
        if (filling == fillings.end()) {
            out += text[i++];
        } else {
            out += filling->value;
            i += filling->marker.size();
        }
    }
    return out;
}

std::size_t Occurrences(std::string_view text, std::string_view marker)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1))
        ++n;
    return n;
}

// Changes ASCII letters alone and keeps the length, so that an offset found in the lowered text is
// valid in the original.
std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lowered;
}

// The text of the element that holds `marker` once filled, from the end of
// its start tag to its end tag, as the browser hashes it.
std::string InlineText(std::string_view page, std::string_view marker, std::string_view endTag,
                       const std::vector<TFilling>& fillings)
{
    // Works on the unfilled page and fills just the cut-out. For "<style>\n@STYLE@\n</style>" the
    // text is the style with a line feed on either side, and those line feeds count for the hash.
    const std::size_t at = page.find(marker);
    const std::size_t start = page.rfind('>', at);
    const std::size_t end = Lowered(page).find(endTag, at);
    if (start == std::string_view::npos || end == std::string::npos)
        throw std::logic_error("the player's page has no element around " + std::string(marker));
    return Filled(page.substr(start + 1, end - start - 1), fillings);
}

// A Content-Security-Policy source that allows an inline element by its text. One byte of
// difference between the text hashed and the text written makes the browser refuse the element.
std::string Sha256Source(const std::string& text)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                                     QCryptographicHash::Sha256);
    return "'sha256-" + hash.toBase64().toStdString() + "'";
}

std::string CreditsElement(const std::vector<THandoutCredit>& credits)
{
    if (credits.empty())
        return {};
    std::string json = "<script type=\"application/json\" id=\"wildrix-nachweise\">[";
    for (const THandoutCredit& credit : credits) {
        // The text ends in "[" only before the first credit, and in "}" after each one.
        if (json.back() != '[')
            json += ',';
        json += "{\"name\":" + JsonString(credit.name) + ",\"urheber\":" + JsonString(credit.author) +
                ",\"quelle\":" + JsonString(credit.source) + ",\"lizenz\":" + JsonString(credit.licence) + '}';
    }
    return json + "]" + std::string(kDataEnd);
}

// Base64 in pieces, so that a large picture is never held twice over.
void SinkBase64(std::string_view bytes, const TPageSink& sink)
{
    // A multiple of three, so that no piece but the last needs padding and the pieces join into
    // one valid Base64 text: 49152 bytes give 65536 characters.
    constexpr std::size_t kPiece = 3 * 16384;
    // The next piece overwrites this buffer, so a sink must have used or copied its view before it
    // returns.
    static thread_local char piece[Base64Size(kPiece)];
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const char* end = EncodeBase64(bytes.substr(at, kPiece), piece);
        sink(std::string_view(piece, static_cast<std::size_t>(end - piece)));
    }
}

}  // namespace

TWebPage::TWebPage(const THandout& handout, const TPlayer& player) : handout_(handout)
{
    const std::string_view page = player.page;
    for (std::string_view marker : {kCsp, kStyle, kScript, kData}) {
        if (Occurrences(page, marker) != 1)
            throw std::logic_error("the player's page needs " + std::string(marker) + " once");
    }
    // Tag names are matched without regard to case, so "</SCRIPT" would end the element as well.
    // "<!--" is refused because it can switch the HTML parser into a state where "</script" no
    // longer ends the script.
    const std::string style = Lowered(player.style), script = Lowered(player.script);
    if (style.find("</style") != std::string::npos || script.find("</script") != std::string::npos ||
        script.find("<!--") != std::string::npos)
        throw std::logic_error("the player's style or script would end its element early");
    // @CSP@ is still left out here, as its value depends on the hashes of the filled style and
    // script; @DATA@ is never filled, since the page is split there.
    std::vector<TFilling> fillings{
        {kTitle, HtmlEscaped(handout.title)}, {kStyle, player.style}, {kScript, player.script}};
    csp_ = "default-src 'none'; script-src " + Sha256Source(InlineText(page, kScript, "</script", fillings)) +
           "; style-src " + Sha256Source(InlineText(page, kStyle, "</style", fillings)) +
           "; img-src data:; base-uri 'none'; form-action 'none'";
    fillings.push_back({kCsp, csp_});
    // Write puts the catalogue, the pictures and the credits between the two halves, in place of
    // the marker.
    const std::size_t data = page.find(kData);
    head_ = Filled(page.substr(0, data), fillings);
    tail_ = Filled(page.substr(data + kData.size()), fillings);
    credits_ = CreditsElement(handout.credits);
    pictureTags_.reserve(handout.pictures.size());
    // Tag i belongs to picture i of the handout; Size and Write rely on the shared index.
    for (const THandoutPicture& picture : handout.pictures)
        pictureTags_.push_back(std::string(kPictureTagStart) + HtmlEscaped(picture.name) + "\">");
}

// Must add up exactly what Write sinks, because WriteScormPackage announces this size for
// index.html before the first byte. The pictures are counted by their noted sizes and not read,
// which holds as readPicture gives exactly that many bytes or raises. A part added to Write has to
// be added here too.
std::uint64_t TWebPage::Size() const
{
    std::uint64_t size = head_.size() + kCatalogueTag.size() + Base64Size(handout_.catalogue.size()) +
                         kDataEnd.size() + credits_.size() + tail_.size();
    for (std::size_t i = 0; i < pictureTags_.size(); ++i)
        size += pictureTags_[i].size() + Base64Size(handout_.pictures[i].bytes) + kDataEnd.size();
    return size;
}

void TWebPage::Write(const TPageSink& sink, const TPictureKeeper& keep) const
{
    sink(head_);
    sink(kCatalogueTag);
    SinkBase64(handout_.catalogue, sink);
    sink(kDataEnd);
    for (std::size_t i = 0; i < pictureTags_.size(); ++i) {
        // Read before its tag is sunk, so a failing picture raises before its element is begun,
        // though earlier parts are already out.
        std::string jpeg = handout_.readPicture(handout_.pictures[i]);
        sink(pictureTags_[i]);
        SinkBase64(jpeg, sink);
        sink(kDataEnd);
        // The picture is handed over once it is written, so without a keeper just one picture is
        // held here at a time.
        if (keep)
            keep(i, std::move(jpeg));
    }
    sink(credits_);
    sink(tail_);
}

std::string TooLargeText(const std::string& what, std::uint64_t bytes, std::uint64_t limit)
{
    // The size is rounded up and the limit down, so that a size one byte above a limit of 300 MB
    // reads as 301 MB and not as the limit itself.
    return what + " würde " + std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB groß; mehr als " +
           std::to_string(limit >> 20) + " MB sind zu viel.";
}

void WriteWebPage(int fd, const std::string& fileName, const THandout& handout)
{
    const TWebPage page(handout);
    // Checked before anything is written, so a page that is too large leaves the file untouched.
    if (const std::uint64_t size = page.Size(); size > kMaxWebPageBytes)
        throw EInOutError(TooLargeText("Die Webseite „" + fileName + "“", size, kMaxWebPageBytes), EFBIG);
    // Small pieces are gathered, so that a thousand names are not a
    // thousand writes.
    std::string buffer;
    constexpr std::size_t kBuffer = 1u << 18;
    buffer.reserve(kBuffer);
    auto writeOut = [&](std::string_view bytes) {
        // write may take fewer bytes than offered, so the rest is offered again; an interrupted
        // call is repeated, and a result of 0 is reported as EIO, because errno says nothing then.
        while (!bytes.empty()) {
            const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0) {
                const int error = wrote < 0 ? errno : EIO;
                throw EInOutError("„" + fileName + "“ lässt sich nicht schreiben: " + GermanSystemError(error) + ".",
                                  error);
            }
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        }
    };
    page.Write([&](std::string_view piece) {
        // The gathered bytes go out before a piece that no longer fits, which keeps the order even
        // when that piece is written directly. The buffer thus never grows beyond its reserved
        // 262144 bytes, room for four full Base64 pieces.
        if (buffer.size() + piece.size() > kBuffer) {
            writeOut(buffer);
            buffer.clear();
        }
        if (piece.size() >= kBuffer)
            writeOut(piece);
        else
            buffer += piece;
    });
    // What is still gathered after the last piece would otherwise be lost; with an empty buffer
    // this writes nothing.
    writeOut(buffer);
}
