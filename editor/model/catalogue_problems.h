// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checks/finding.h"
#include "editor/model/catalogue_document.h"

#include <vector>

// What the shared checks say of a document as the editor holds it. The
// records are checked as they are in the window; the pictures as they are
// in the folder, so that work is done off the window's thread from a
// snapshot (picture_snapshot.h).
std::vector<TFinding> RecordProblems(const TCatalogueDocument& document);

// The finding as the problem list shows it: with the editor's remedy, and
// saying so where the editor shows a record other than it is stored.
QString ProblemText(const TFinding& finding);
