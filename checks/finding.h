// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// One thing about a catalogue or its pictures that the quiz would trip over.
struct TFinding {
    enum class TKind {
        // a name as typed or stored
        EmptyName,
        EmptyShortName,
        NameTooLong,
        InvalidUtf8,
        ControlCharacter,
        TrimmedEnds,
        PathLeavesPictures,
        // the level field
        NoLevel,
        BadLevels,
        // a record as stored
        LengthByteTooLarge,
        DuplicateName,
        NameDiffersInCaseOnly,  // one picture file where case does not count
        // the catalogue as a whole
        LevelWithoutAnimals,
        TrailingBytes,
        // the pictures
        PictureMissing,
        PictureUnreadable,
        PictureNotJpeg,     // a picture in another format that Qt reads
        PictureTooLarge,
        PictureTurned,
        UnusedPicture,
    };

    TKind kind;
    int record;            // 0-based index of the record it concerns, -1 for the catalogue or folder
    std::string message;   // German; names the animal (escaped) and its number, without a remedy
    std::string name;      // the record's full name as stored, for a remedy; empty for -1
    // A picture that the quiz shows but the import cannot read, so that it
    // cannot be fitted in place (larger than an import decodes).
    bool beyondImport = false;
};
