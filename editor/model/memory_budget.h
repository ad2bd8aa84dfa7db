// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What all pictures decoding at once on the editor's threads may hold
// together: a quarter of the machine's memory, and never less than what one
// large photo needs.
qint64 DecodeMemoryBudget();

// Holds `bytes` of the budget while it lives, at most all of it, so that a
// picture larger than the budget decodes alone; waits until they are free.
class TMemoryLease {
public:
    explicit TMemoryLease(qint64 bytes);
    ~TMemoryLease();
    TMemoryLease(const TMemoryLease&) = delete;
    TMemoryLease& operator=(const TMemoryLease&) = delete;

private:
    int megabytes_;
};
