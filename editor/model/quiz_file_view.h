// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/model/catalogue_document.h"

#include <QString>

#include <memory>

// A quiz file opened in the editor for viewing, where it lies: its
// catalogue read into memory, each picture read from the archive when it is
// shown or checked. Its document has no folder, so that "Speichern" asks for
// one and writes the catalogue and pictures there from the archive.
class TQuizFileView {
public:
    // Raises EInOutError with a German text naming the file and the reason.
    explicit TQuizFileView(const QString& file);
    ~TQuizFileView();

    const QString& File() const { return file_; }
    // Its document, to be taken once; its pictures keep the archive open.
    TCatalogueDocument TakeDocument();

    // True for a path the editor opens as a quiz file: a file that is not
    // a catalogue "huftiere.dat".
    static bool IsQuizFile(const QString& path);
    // True for a file named like one, "*.wildrix" or "*.zip", as a drop
    // tells it from a photo.
    static bool HasQuizFileName(const QString& path);

private:
    QString file_;
    TCatalogueDocument document_;
};
