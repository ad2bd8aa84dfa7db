// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// A licence a teacher picks from a list, and where its text is: what goes
// into a picture's cc:license, empty for the entries that are no licence.
struct TPhotoLicence {
    std::string_view name;
    std::string_view address;
};

// The common licences, in the order the editor offers them.
std::span<const TPhotoLicence> PhotoLicences();

// The address of a licence of the list named `name`; empty for another.
std::string_view LicenceAddress(std::string_view name);
// The name of the list's licence at `address` (with http or https, with or
// without the closing slash); empty for another address.
std::string_view LicenceAtAddress(std::string_view address);
