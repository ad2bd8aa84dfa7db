// SPDX-License-Identifier: GPL-3.0-or-later
#include "german_text.h"

#include "catalogue/utf8.h"

#include <cerrno>

// Turns errno values, picture errors, counts and raw bytes into German text for messages. The
// folder variant words some errors itself and hands the rest to the general one, and the picture
// variant does so for a file that cannot be opened. Names pass through escaping, then quoting,
// then the record label, so a label holds no raw control byte or bare quote from the name.
std::string GermanSystemError(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return "Datei nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei";
    case EROFS:
        return "Der Ordner ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
        return "Kein Platz mehr auf dem Datenträger";
    case EFBIG:
        return "Die Datei ist zu groß";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Der Datenträger meldet einen Lese- oder Schreibfehler";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return "Zu wenig Systemmittel (Speicher oder offene Dateien)";
    // A failure that left no errno still gets a sentence instead of "Systemfehler Nr. 0".
    case 0:
        return "Lese- oder Schreibfehler";
    default:
        return "Systemfehler Nr. " + std::to_string(errnoValue);
    }
}

std::string GermanFolderError(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return "Der Ordner fehlt";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Der Ordner ist schreibgeschützt";
    default:
        return GermanSystemError(errnoValue);
    }
}

std::string GermanPictureError(const TPictureError& error)
{
    using TKind = TPictureError::TKind;
    switch (error.Kind()) {
    case TKind::CannotOpen:
        return GermanSystemError(error.SystemError());
    case TKind::BrokenJpeg:
        return "Das JPEG-Bild ist beschädigt, abgeschnitten oder zu groß";
    case TKind::UnsupportedFormat:
        return "Kein Bild in einem bekannten Format (zum Beispiel JPEG, PNG oder WebP)";
    case TKind::BrokenPicture:
        return "Das Bild ist beschädigt oder zu groß";
    case TKind::UnknownExtension:
        return "Die Dateiendung nennt kein bekanntes Bildformat";
    case TKind::CannotEncode:
        return "Das Bild lässt sich nicht als JPEG speichern";
    }
    // Reached only by a kind outside the cases. The switch has no default, so a compiler can warn
    // when a new kind lacks its text.
    return "Das Bild lässt sich nicht lesen";
}

std::string AnimalCount(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " Huftier" : " Huftiere");
}

std::string FindingCount(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " Befund" : " Befunde");
}

namespace {

// Control characters, and characters that show nothing or turn the text's
// direction: a message that blames an invisible character must show it.
bool IsUnseen(char32_t c)
{
    // These are code points, not bytes. The no-break space U+00A0 lies just past the second range
    // and stays as it is.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// Writes the high half first: byte 0x0A becomes \x0A. The unsigned type keeps both indexes within
// 0 to 15.
void AppendEscaped(std::string& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

}  // namespace

std::string EscapedText(std::string_view bytes)
{
    std::string out;
    // A lower bound only, since an escaped byte takes four characters.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        std::size_t n = 0;
        const auto c = DecodeUtf8(bytes, n);
        // The backslash becomes \x5C, so a name that holds the typed text \x41 cannot pass for an
        // escaped byte.
        if (c && !IsUnseen(*c) && *c != '\\') {
            out.append(bytes.substr(0, n));
        } else {
            // DecodeUtf8 leaves n at 0 when it fails, and removing 0 bytes would keep this loop
            // going for ever.
            if (!c)
                n = 1;  // go on after the first byte of an invalid sequence
            // An unseen character is escaped whole, byte by byte: U+200B comes out as
            // \xE2\x80\x8B.
            for (std::size_t i = 0; i < n; ++i)
                AppendEscaped(out, static_cast<unsigned char>(bytes[i]));
        }
        bytes.remove_prefix(n);
    }
    return out;
}

std::string QuotedText(std::string_view bytes)
{
    // A quote inside would end the quoted text early; the backslash is
    // escaped already, so \x22 cannot be mistaken for typed text.
    std::string quoted(1, '"');
    for (const char c : EscapedText(bytes))
        quoted += c == '"' ? std::string("\\x22") : std::string(1, c);
    quoted += '"';
    return quoted;
}

std::string RecordLabel(int record, std::string_view name)
{
    return "Tier " + std::to_string(record + 1) + " (" + QuotedText(name) + ")";
}
