// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class TCatalogueDocument;

// The pictures that the animals of a saved document use, as paths in its
// folder ("pics/Elch.jpg"), each once, in catalogue order; a missing one is
// left out.
QStringList PicturesInUse(const TCatalogueDocument& document);

// Writes the quiz file `path` of a saved document: its catalogue and the
// pictures its animals use, nothing else, replacing an old file whole or
// not at all. Returns a German error text, empty on success.
QString ExportQuizFile(const TCatalogueDocument& document, const QString& path);
