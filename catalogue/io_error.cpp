// SPDX-License-Identifier: GPL-3.0-or-later
#include "io_error.h"

#include <cerrno>
#include <cstring>

// Turns an open's errno into a text that merges related causes, a missing folder reading like a
// missing file, while the number stays exact.
EInOutError CatalogueOpenError(int systemError)
{
    switch (systemError) {
    case ENOENT:
    case ENOTDIR:
        return EInOutError("File not found", systemError);
    case EACCES:
    case EPERM:
    case EISDIR:
        return EInOutError("Access denied", systemError);
    default:
        return EInOutError(std::strerror(systemError), systemError);
    }
}
