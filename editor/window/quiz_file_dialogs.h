// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The choosers of quiz files, which tests answer through the seam below.
// Each returns an empty path when the user cancelled.
QString ChooseQuizFileToOpen(QWidget* parent, const QString& start);
// Proposes `proposed`; the chosen path ends in ".wildrix".
QString ChooseQuizFileToSave(QWidget* parent, const QString& proposed);
// The same for another form of passing a quiz on: `proposed` ends in its
// extension, which the chosen path then ends in too.
QString ChooseFileToPassOn(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter);

namespace editor_seam {

// Answers both choosers: given the start folder or the proposed file.
void ChooseQuizFiles(std::function<QString(const QString& startOrProposed)> choose);

}  // namespace editor_seam
