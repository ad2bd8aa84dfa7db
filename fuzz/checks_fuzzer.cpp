// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a catalogue file for the checks: every finding concerns a
// record that exists or the catalogue, and its message is text that a
// terminal shows as it is: valid UTF-8 without control characters. The
// findings kept up to date through a few edits are those of a whole check.
#include "catalogue/catalogue_file.h"
#include "catalogue/utf8.h"
#include "checks/catalogue_checks.h"
#include "checks/name_rules.h"
#include "checks/record_findings.h"

#include <algorithm>
#include <cstdint>

namespace {

bool Same(const std::vector<TFinding>& a, const std::vector<TFinding>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TFinding& x, const TFinding& y) {
        return x.kind == y.kind && x.record == y.record && x.message == y.message && x.name == y.name;
    });
}

// A record moved, a name given to another record, a record taken out.
void ExpectKeptAsWhole(TQuizAnimals records, std::size_t trailing)
{
    TRecordFindings kept;
    auto check = [&] {
        kept.Update(TRecordRows::Of(records), trailing);
        if (!Same(kept.Findings(), CheckRecords(records, trailing)))
            __builtin_trap();
    };
    check();
    if (records.size() < 2)
        return;
    std::rotate(records.begin(), records.begin() + 1, records.end());
    check();
    records.front().Name = records.back().Name;
    check();
    records.erase(records.begin() + std::ptrdiff_t(records.size() / 2));
    check();
}

}  // namespace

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
    ExpectKeptAsWhole(catalogue.records, catalogue.trailing.size());
    return 0;
}
