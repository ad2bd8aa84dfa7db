// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include <cstddef>

namespace player_sources {
extern const unsigned char kPageBytes[];
// The sizes come separately, because an array declared without a bound has no sizeof.
extern const std::size_t kPageSize;
extern const unsigned char kStyleBytes[];
extern const std::size_t kStyleSize;
extern const unsigned char kScriptBytes[];
extern const std::size_t kScriptSize;
}  // namespace player_sources

namespace {

std::string WithLineFeeds(const unsigned char* bytes, std::size_t size)
{
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        // In a CR LF pair the CR is dropped and the LF copied in the next round; a lone CR, also
        // as the last byte, becomes LF. "a\r\nb\rc" gives "a\nb\nc".
        if (bytes[i] != '\r')
            text += static_cast<char>(bytes[i]);
        else if (i + 1 == size || bytes[i + 1] != '\n')
            text += '\n';
    }
    return text;
}

}  // namespace

const TPlayer& BuiltInPlayer()
{
    using namespace player_sources;
    // Converted once, at the first call; the reference stays valid until the program ends.
    static const TPlayer player{WithLineFeeds(kPageBytes, kPageSize), WithLineFeeds(kStyleBytes, kStyleSize),
                                WithLineFeeds(kScriptBytes, kScriptSize)};
    return player;
}
