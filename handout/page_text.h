// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts from a catalogue as they go into a web page or an XML file. Every
// function takes any bytes and gives well-formed UTF-8.

// `bytes` as a browser's UTF-8 decoder reads them: each invalid sequence
// (its longest valid beginning) becomes U+FFFD.
std::string BrowserUtf8(std::string_view bytes);

// An animal's name as the page decodes its record's bytes: TextDecoder,
// which also drops a leading byte order mark.
std::string PageName(std::string_view nameBytes);

// For HTML text and attribute values in double or single quotes: & < > " '
// as references, a carriage return (which the parser would make a line
// feed) and NUL (which it would make U+FFFD) likewise.
std::string HtmlEscaped(std::string_view bytes);

// For XML 1.0 text and attributes: as HtmlEscaped, and each character that
// XML forbids even as a reference (control characters but tab, line feed
// and carriage return; U+FFFE, U+FFFF) as U+FFFD.
std::string XmlEscaped(std::string_view bytes);

// A JSON string in double quotes that can stand inside a <script> element:
// < > & as \u escapes, so that no "</script" or "<!--" can form.
std::string JsonString(std::string_view bytes);
