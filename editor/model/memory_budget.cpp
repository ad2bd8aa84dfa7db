// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/memory_budget.h"

#include <QSemaphore>

#include <algorithm>
#include <unistd.h>

namespace {

// Makes a quarter of the physical memory a semaphore counted in megabytes; a lease takes its share
// when constructed and gives it back when destroyed.
constexpr qint64 kMegabyte = 1024 * 1024;

int BudgetMegabytes()
{
    static const int megabytes = static_cast<int>(DecodeMemoryBudget() / kMegabyte);
    return megabytes;
}

// One budget for the whole program: the picture checks and an import share it.
QSemaphore& Budget()
{
    static QSemaphore budget(BudgetMegabytes());
    return budget;
}

}  // namespace

qint64 DecodeMemoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const qint64 memory = pages > 0 && pageSize > 0 ? qint64{pages} * pageSize : 2048 * kMegabyte;
    return std::max(memory / 4, 512 * kMegabyte);
}

// Adds one to the whole megabytes, so that 0 bytes still count as 1; the clamp keeps acquire from
// waiting for more permits than the semaphore ever has.
TMemoryLease::TMemoryLease(qint64 bytes)
    : megabytes_(static_cast<int>(std::clamp<qint64>(bytes / kMegabyte + 1, 1, BudgetMegabytes())))
{
    Budget().acquire(megabytes_);
}

TMemoryLease::~TMemoryLease()
{
    Budget().release(megabytes_);
}
