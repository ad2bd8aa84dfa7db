// SPDX-License-Identifier: GPL-3.0-or-later
#include "capped_lines.h"

void TCappedLines::Add(std::string line)
{
    // Lines are kept without gaps from the start, so lines_.size() is the smaller of count_ and
    // kMaxListedLines.
    if (Keeps())
        lines_.push_back(std::move(line));
    ++count_;
}

void TCappedLines::Print(std::ostream& stream, const std::string& prefix) const
{
    for (const std::string& line : lines_)
        stream << prefix << line << '\n';
    // With 45 lines added, 40 are printed and the last line says 5 more.
    if (count_ > lines_.size())
        stream << prefix << "… und " << count_ - lines_.size() << " weitere\n";
}

bool TRecordLines::Shows(int record) const
{
    // A record without a line yet needs a free one; a record already seen shows further findings
    // only if its line was kept.
    if (record < 0 || static_cast<std::size_t>(record) >= seen_.size() || !seen_[record])
        return lines_.Keeps();
    return keptLineOfRecord_.count(record) != 0;
}

void TRecordLines::Add(int record, const std::string& label, std::string line)
{
    if (record < 0 || static_cast<std::size_t>(record) >= seen_.size()) {
        lines_.Add(std::move(line));
        return;
    }
    if (seen_[record]) {
        if (const auto kept = keptLineOfRecord_.find(record); kept != keptLineOfRecord_.end()) {
            const bool labelled = line.compare(0, label.size(), label) == 0;
            lines_.Extend(kept->second, "; " + line.substr(labelled ? label.size() : 0));
        }
        return;
    }
    seen_[record] = true;
    // Count() before the Add below is the index the new line gets.
    if (lines_.Keeps())
        keptLineOfRecord_.emplace(record, lines_.Count());
    lines_.Add(std::move(line));
}
