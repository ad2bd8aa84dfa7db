// SPDX-License-Identifier: GPL-3.0-or-later
#include "german_system_error.h"

#include <cerrno>

// Turns an errno value into a short German phrase without a full stop, so that a caller can set it
// into a sentence of its own. Related codes share a phrase, 0 gives a general read or write error,
// and a code not listed is shown by its number.
std::string GermanSystemError(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return "Datei nicht gefunden";
    case EACCES:
    case EPERM:
        return "Zugriff verweigert";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei";
    case EROFS:
        return "Der Ordner ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT:
        return "Kein Platz mehr auf dem Datenträger";
    case EFBIG:
        return "Die Datei ist zu groß";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EIO:
        return "Der Datenträger meldet einen Lese- oder Schreibfehler";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return "Zu wenig Systemmittel (Speicher oder offene Dateien)";
    case 0:
        return "Lese- oder Schreibfehler";
    default:
        return "Systemfehler Nr. " + std::to_string(errnoValue);
    }
}
