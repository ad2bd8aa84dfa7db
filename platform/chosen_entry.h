// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;

// Orca reads nothing when the arrow keys change the entry of a closed
// drop-down list, whose name is its label's: from now on the entry under the
// arrow is reported to a screen reader as the focus, the way the open list
// reports its entries.
void ReportChosenEntries(QComboBox* list);
