// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/private_folder.h"

#include <QString>

// A quiz file opened in the editor for viewing: unpacked into a private
// folder, read-only, that is removed with the object. "Speichern unter …"
// copies it from there into a folder the user picks.
class TQuizFileView {
public:
    // Raises EInOutError with a German text naming the file and the reason.
    explicit TQuizFileView(const QString& file);

    const QString& File() const { return file_; }
    QString Folder() const { return QString::fromStdString(folder_.Path()); }

    // True for a path the editor opens as a quiz file: a file that is not
    // a catalogue "huftiere.dat".
    static bool IsQuizFile(const QString& path);
    // True for a file named like one, "*.wildrix" or "*.zip", as a drop
    // tells it from a photo.
    static bool HasQuizFileName(const QString& path);

private:
    QString file_;
    TPrivateFolder folder_;
};
