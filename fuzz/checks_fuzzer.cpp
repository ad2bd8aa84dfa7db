// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a catalogue file for the checks: every finding concerns a
// record that exists or the catalogue, and its message is text that a
// terminal shows as it is: valid UTF-8 without control characters.
#include "catalogue/utf8.h"
#include "checks/catalogue_checks.h"
#include "checks/name_rules.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t whole = size / kQuizAnimalRecordSize;
    TQuizAnimals records(whole);
    if (whole > 0)
        std::memcpy(records.data(), data, whole * kQuizAnimalRecordSize);
    for (const TFinding& finding : CheckRecords(records, size % kQuizAnimalRecordSize)) {
        if (finding.record < -1 || finding.record >= static_cast<int>(whole))
            __builtin_trap();
        if (!IsValidUtf8(finding.message) || HasControlCharacter(finding.message))
            __builtin_trap();
    }
    return 0;
}
