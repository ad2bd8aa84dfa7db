// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/photo_metadata.h"

#include "files/regular_file.h"
#include "pictures/photo_licences.h"
#include "pictures/picture_error.h"

#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// exiv2's XMP toolkit keeps global state that is not safe to use from two
// threads at once; the editor reads credits in the background.
std::mutex gExiv2;

// Called with gExiv2 held, before any key is made: an XmpKey whose prefix exiv2 does not know
// throws, and the cc prefix is registered here. Later calls do nothing.
void PrepareExiv2()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        // Its warnings about odd files would go to the programs' stderr.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        Exiv2::XmpProperties::registerNs("http://creativecommons.org/ns#", "cc");
    });
}

enum class TFormat { Other, Jpeg, Png, WebP };

// Judges by the leading bytes alone. Twelve are enough for every format here: WebP needs "RIFF",
// four bytes that are skipped, then "WEBP".
TFormat FormatOf(std::string_view start)
{
    if (start.starts_with("\xFF\xD8"))
        return TFormat::Jpeg;
    if (start.starts_with("\x89PNG\r\n\x1A\n"))
        return TFormat::Png;
    // The size is tested first because substr throws when its start lies beyond the end.
    if (start.size() >= 12 && start.starts_with("RIFF") && start.substr(8, 4) == "WEBP")
        return TFormat::WebP;
    return TFormat::Other;
}

// Only the formats an import takes: exiv2 knows many more, each a parser
// that strangers' bytes would reach. exiv2 0.27 takes its stream in a
// std::auto_ptr, which C++11 deprecated: the warning is about its interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::unique_ptr<Exiv2::Image> OpenImage(TFormat format, std::unique_ptr<Exiv2::BasicIo> stream)
{
    // Ownership passes from the unique_ptr to this pointer and on to the image; for Other, the
    // stream is freed when this pointer goes. The false below tells exiv2 to open the existing
    // data rather than start a blank image.
    Exiv2::BasicIo::AutoPtr io(stream.release());
    switch (format) {
    case TFormat::Jpeg: return std::make_unique<Exiv2::JpegImage>(io, false);
    case TFormat::Png: return std::make_unique<Exiv2::PngImage>(io, false);
    case TFormat::WebP: return std::make_unique<Exiv2::WebPImage>(io);
    case TFormat::Other: break;
    }
    return nullptr;
}
#pragma GCC diagnostic pop

std::string Text(const Exiv2::Value& value)
{
    // "Ann", a zero byte and "Ed" are six bytes here and three after the cut below. A text without
    // a zero byte keeps its length.
    std::string text = value.toString();
    // EXIF's Copyright is the photographer's and the editor's, apart by a
    // zero byte: the photographer's.
    text.resize(std::strlen(text.c_str()));
    return CleanCreditField(text);
}

// Each returns at once where there is no such metadata at all: making a
// key looks it up in exiv2's tables, which costs more than reading a
// small photo's metadata.
std::string ExifText(const Exiv2::ExifData& exif, const char* key)
{
    if (exif.empty())
        return {};
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : Text(found->value());
}

std::string IptcText(const Exiv2::IptcData& iptc, const char* key)
{
    if (iptc.empty())
        return {};
    const auto found = iptc.findKey(Exiv2::IptcKey(key));
    return found == iptc.end() ? std::string() : Text(found->value());
}

// A list's entries joined, a language alternative's default, or the text.
std::string XmpText(const Exiv2::XmpData& xmp, const char* key)
{
    if (xmp.empty())
        return {};
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found == xmp.end())
        return {};
    const Exiv2::Value& value = found->value();
    // The default language wins; without one, the first entry in the map's own order is taken, so
    // the choice is the same on each read.
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        const auto chosen = alternatives->value_.find("x-default");
        if (chosen != alternatives->value_.end())
            return CleanCreditField(chosen->second);
        return alternatives->value_.empty() ? std::string() : CleanCreditField(alternatives->value_.begin()->second);
    }
    if (const auto* list = dynamic_cast<const Exiv2::XmpArrayValue*>(&value)) {
        std::string joined;
        // Stops once the capacity is reached, so a list with very many entries costs little. The
        // text can grow to 499 + 2 + 500 = 1001 bytes before the final cleaning cuts it.
        for (long i = 0; i < list->count() && joined.size() < kCreditFieldCapacity; ++i) {
            // Entries are cleaned before they are joined, so a blank one leaves no stray comma:
            // "Ann", " ", "Ben" becomes "Ann, Ben".
            const std::string entry = CleanCreditField(list->toString(i));
            if (!entry.empty())
                joined += (joined.empty() ? "" : ", ") + entry;
        }
        return CleanCreditField(joined);
    }
    return Text(value);
}

// The order of the arguments is the order of precedence. All candidates are computed before the
// call, so a match early in the list saves no lookups.
std::string FirstOf(std::initializer_list<std::string> candidates)
{
    for (const std::string& candidate : candidates) {
        if (!candidate.empty())
            return candidate;
    }
    return {};
}

std::string LicenceOf(const Exiv2::Image& image)
{
    const std::string terms = XmpText(image.xmpData(), "Xmp.xmpRights.UsageTerms");
    if (!terms.empty())
        return terms;
    const std::string address = XmpText(image.xmpData(), "Xmp.cc.license");
    const std::string_view known = LicenceAtAddress(address);
    return FirstOf({known.empty() ? address : std::string(known), XmpText(image.xmpData(), "Xmp.dc.rights"),
                    ExifText(image.exifData(), "Exif.Image.Copyright"),
                    IptcText(image.iptcData(), "Iptc.Application2.Copyright")});
}

// Exceptions from exiv2 pass through to the callers, which hold gExiv2 and turn them into an empty
// credit. The image is destroyed before this returns, so still under their lock.
TPhotoCredit CreditOf(TFormat format, std::unique_ptr<Exiv2::BasicIo> io)
{
    const std::unique_ptr<Exiv2::Image> image = OpenImage(format, std::move(io));
    if (!image)
        return {};
    // The metadata containers stay empty until this has run, so it must precede the lookups.
    image->readMetadata();
    return {FirstOf({XmpText(image->xmpData(), "Xmp.dc.creator"), ExifText(image->exifData(), "Exif.Image.Artist"),
                     IptcText(image->iptcData(), "Iptc.Application2.Byline")}),
            FirstOf({XmpText(image->xmpData(), "Xmp.dc.source"), IptcText(image->iptcData(), "Iptc.Application2.Source")}),
            LicenceOf(*image)};
}

// Removes every entry with the key, since a key may occur more than once. The search starts afresh
// after each erase because erasing invalidates the iterator.
template <class TData, class TKey>
void Erase(TData& data, const char* key)
{
    for (auto found = data.findKey(TKey(key)); found != data.end(); found = data.findKey(TKey(key)))
        data.erase(found);
}

// An empty text only removes the field, so no blank entry is left behind.
void SetExif(Exiv2::ExifData& exif, const char* key, const std::string& text)
{
    Erase<Exiv2::ExifData, Exiv2::ExifKey>(exif, key);
    if (!text.empty())
        exif[key] = text;
}

// A null value means removal only. The old entries go first because add appends and would leave
// them beside the new one. It stores a copy of the value, so callers may pass the address of a
// local.
void SetXmp(Exiv2::XmpData& xmp, const char* key, const Exiv2::Value* value)
{
    Erase<Exiv2::XmpData, Exiv2::XmpKey>(xmp, key);
    if (value)
        xmp.add(Exiv2::XmpKey(key), value);
}

void SetXmpText(Exiv2::XmpData& xmp, const char* key, std::string_view text)
{
    const Exiv2::XmpTextValue value{std::string(text)};
    SetXmp(xmp, key, text.empty() ? nullptr : &value);
}

void SetXmpAlternative(Exiv2::XmpData& xmp, const char* key, const std::string& text)
{
    Exiv2::LangAltValue value;
    // The same key that XmpText looks for first, so what is written here is what a later read
    // returns.
    value.value_["x-default"] = text;
    SetXmp(xmp, key, text.empty() ? nullptr : &value);
}

// Expects a cleaned credit. The licence goes into several fields so that they agree whichever one
// a reader prefers; an empty field of the credit clears all its counterparts.
void WriteCredit(Exiv2::Image& image, const TPhotoCredit& credit)
{
    Exiv2::ExifData& exif = image.exifData();
    SetExif(exif, "Exif.Image.Artist", credit.author);
    SetExif(exif, "Exif.Image.Copyright", credit.licence);
    Exiv2::XmpData& xmp = image.xmpData();
    Exiv2::XmpArrayValue creators(Exiv2::xmpSeq);
    // Adds the whole author text as one entry: "Ann, Ben" is not split into two creators, and
    // XmpText reads it back unchanged.
    creators.read(credit.author);
    SetXmp(xmp, "Xmp.dc.creator", credit.author.empty() ? nullptr : &creators);
    SetXmpText(xmp, "Xmp.dc.source", credit.source);
    SetXmpAlternative(xmp, "Xmp.dc.rights", credit.licence);
    SetXmpAlternative(xmp, "Xmp.xmpRights.UsageTerms", credit.licence);
    // Free text and the entries without an address give an empty address here, which removes an
    // old cc:license that would contradict the new licence.
    SetXmpText(xmp, "Xmp.cc.license", LicenceAddress(credit.licence));
    // IPTC's fields would win over nothing, but would disagree with what
    // was written here once read by a tool that prefers them.
    Exiv2::IptcData& iptc = image.iptcData();
    for (const char* key : {"Iptc.Application2.Byline", "Iptc.Application2.Copyright", "Iptc.Application2.Source"})
        Erase<Exiv2::IptcData, Exiv2::IptcKey>(iptc, key);
}

}  // namespace

TPhotoCredit ReadPhotoCredit(std::string_view pictureBytes)
{
    // The format is checked before the lock is taken, so bytes of another kind never wait for a
    // running exiv2 call.
    const TFormat format = FormatOf(pictureBytes);
    if (format == TFormat::Other)
        return {};
    const std::lock_guard lock(gExiv2);
    PrepareExiv2();
    try {
        return CreditOf(format, std::make_unique<Exiv2::MemIo>(reinterpret_cast<const Exiv2::byte*>(pictureBytes.data()),
                                                               static_cast<long>(pictureBytes.size())));
    } catch (const std::exception&) {
        // A photo whose metadata exiv2 cannot read has no credit we know.
        return {};
    }
}

TPhotoCredit ReadPhotoCreditOfFile(const std::string& path)
{
    std::string start;
    {
        // A pipe or a device is no photo, and could block.
        const TFileHandle file(OpenRegularFile(path.c_str()));
        // As many bytes as FormatOf needs for its longest signature. A shorter file gives an empty
        // credit.
        start.resize(12);
        if (!file || std::fread(start.data(), 1, start.size(), file.get()) != start.size())
            return {};
    }
    const TFormat format = FormatOf(start);
    if (format == TFormat::Other)
        return {};
    const std::lock_guard lock(gExiv2);
    PrepareExiv2();
    try {
        // The handle above is closed by now; exiv2 opens the file itself by its path.
        return CreditOf(format, std::make_unique<Exiv2::FileIo>(path));
    } catch (const std::exception&) {
        return {};
    }
}

std::string WithPhotoCredit(std::string_view jpeg, const TPhotoCredit& credit)
{
    if (FormatOf(jpeg) != TFormat::Jpeg)
        throw TPictureError(TPictureError::TKind::BrokenJpeg, "Kein JPEG");
    // Cleaned before writing, so the photo holds the same text that a later read would return.
    const TPhotoCredit clean = CleanCredit(credit);
    const std::lock_guard lock(gExiv2);
    PrepareExiv2();
    try {
        const std::unique_ptr<Exiv2::Image> image = OpenImage(
            TFormat::Jpeg,
            std::make_unique<Exiv2::MemIo>(reinterpret_cast<const Exiv2::byte*>(jpeg.data()), static_cast<long>(jpeg.size())));
        // Writing replaces the photo's metadata with what the image object holds, so without this
        // read the fields that are not part of the credit would be lost.
        image->readMetadata();
        WriteCredit(*image, clean);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // Opening goes back to the start, so the read below returns the whole rewritten JPEG.
        io.open();
        const Exiv2::DataBuf written = io.read(io.size());
        io.close();
        // Copies the bytes out, because the buffer is freed on return.
        return std::string(reinterpret_cast<const char*>(written.pData_), static_cast<std::size_t>(written.size_));
    } catch (const std::exception& e) {
        throw TPictureError(TPictureError::TKind::BrokenJpeg, std::string("Metadaten: ") + e.what());
    }
}
