// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a catalogue file for the checks: every finding concerns a
// record that exists or the catalogue, and its message is text that a
// terminal shows as it is: valid UTF-8 without control characters.
#include "catalogue/catalogue_file.h"
#include "catalogue/utf8.h"
#include "checks/catalogue_checks.h"
#include "checks/name_rules.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TCatalogueFile catalogue =
        CatalogueFromBytes({reinterpret_cast<const char*>(data), size});
    const int records = static_cast<int>(catalogue.records.size());
    for (const TFinding& finding : CheckRecords(catalogue.records, catalogue.trailing.size())) {
        if (finding.record < -1 || finding.record >= records)
            __builtin_trap();
        if (!IsValidUtf8(finding.message) || HasControlCharacter(finding.message))
            __builtin_trap();
    }
    return 0;
}
