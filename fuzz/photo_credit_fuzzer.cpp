// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a photo whose credit is read: each field comes out as clean
// UTF-8 on one line within its capacity, and written into a quiz picture it
// reads back the same.
#include "catalogue/utf8.h"
#include "pictures/photo_metadata.h"

#include <cstdint>
#include <string>

namespace {

void CheckField(const std::string& field)
{
    if (field.size() > kCreditFieldCapacity || !IsValidUtf8(field) || field.starts_with(' ') || field.ends_with(' '))
        __builtin_trap();
    for (const char c : field) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            __builtin_trap();
    }
}

// The smallest picture exiv2 writes into: a start, an empty comment and an
// end of image.
const std::string kPicture("\xFF\xD8\xFF\xFE\x00\x02\xFF\xD9", 8);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TPhotoCredit credit = ReadPhotoCredit({reinterpret_cast<const char*>(data), size});
    for (const std::string* field : {&credit.author, &credit.source, &credit.licence})
        CheckField(*field);
    if (!credit.IsEmpty() && ReadPhotoCredit(WithPhotoCredit(kPicture, credit)) != credit)
        __builtin_trap();
    return 0;
}
