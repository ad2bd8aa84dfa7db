// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/photo_licences.h"

#include <algorithm>
#include <array>

namespace {

// Holds the fixed licence table and looks it up both ways, name to address and address to name.
// Names must match exactly, while addresses are compared without their scheme and one closing
// slash. Both lookups return views into constant text or an empty view, so a result outlives the
// argument it was found with.
constexpr std::array kLicences{
    TPhotoLicence{"CC0", "https://creativecommons.org/publicdomain/zero/1.0/"},
    TPhotoLicence{"CC BY 4.0", "https://creativecommons.org/licenses/by/4.0/"},
    TPhotoLicence{"CC BY-SA 4.0", "https://creativecommons.org/licenses/by-sa/4.0/"},
    TPhotoLicence{"GPL-2.0-or-later", "https://www.gnu.org/licenses/old-licenses/gpl-2.0.html"},
    TPhotoLicence{"Eigenes Foto", ""},
    TPhotoLicence{"Unbekannt", ""},
};

std::string_view WithoutScheme(std::string_view address)
{
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (address.starts_with(scheme))
            return address.substr(scheme.size());
    }
    return address;
}

std::string_view WithoutSlash(std::string_view address)
{
    return address.ends_with('/') ? address.substr(0, address.size() - 1) : address;
}

}  // namespace

std::span<const TPhotoLicence> PhotoLicences() { return kLicences; }

std::string_view LicenceAddress(std::string_view name)
{
    const auto found = std::find_if(kLicences.begin(), kLicences.end(),
                                    [&](const TPhotoLicence& licence) { return licence.name == name; });
    return found == kLicences.end() ? std::string_view() : found->address;
}

std::string_view LicenceAtAddress(std::string_view address)
{
    const std::string_view bare = WithoutSlash(WithoutScheme(address));
    // A bare scheme or a lone slash also ends up empty here and names no licence.
    if (bare.empty())
        return {};
    const auto found = std::find_if(kLicences.begin(), kLicences.end(), [&](const TPhotoLicence& licence) {
        // The table's address is stripped the same way, so http without a closing slash finds the
        // https entry that has one.
        return !licence.address.empty() && WithoutSlash(WithoutScheme(licence.address)) == bare;
    });
    return found == kLicences.end() ? std::string_view() : found->name;
}
