// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TCatalogueDocument;

enum class THandoutForm {
    WebPage,       // one self-contained HTML file
    ScormPackage,  // a ZIP for learning platforms, also a quiz file
};

// Writes the web page or the package `path` of a saved document, titled
// `title`, with the pictures its animals use, replacing an old file whole
// or not at all. Returns a German error text, empty on success.
QString ExportHandout(const TCatalogueDocument& document, const QString& path, const QString& title,
                      THandoutForm form);
