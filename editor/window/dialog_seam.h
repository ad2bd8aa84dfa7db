// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the editor asks of its user and of the system goes through here, so
// that tests can answer instead: questions, file and folder choosers, and
// starting the quiz.
enum class TAnswer { Yes, No, Cancel };

// `byDefault` (Yes or No) is what Enter answers; a question whose Yes loses the user's
// files has No.
TAnswer AskUser(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                const QString& no, bool withCancel, TAnswer byDefault = TAnswer::Yes);
// An information box.
void TellUser(QWidget* parent, const QString& title, const QString& text);
// Starts in `folder`, or in the home folder when there is no such folder
// (a fresh account has no pictures folder yet).
QStringList ChoosePhotos(QWidget* parent, const QString& folder);
// One photo, in a dialog titled `title`; empty when none was chosen.
QString ChoosePhoto(QWidget* parent, const QString& title, const QString& folder);
// With `mayBeNew`, a folder name typed that does not exist yet is taken as
// well (for the caller to make), where Qt's own chooser refuses it.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start, bool mayBeNew = false);
// Starts `program` without arguments in `folder`, detached; false when it
// cannot be started. `pid` gets its process id, or 0 when there is none to
// follow.
bool StartProgram(const QString& program, const QString& folder, qint64* pid);

namespace editor_seam {

struct TQuestion {
    QString title;
    QString text;
    TAnswer byDefault;
    QString yes;
    QString no;
};
struct TMessage {
    QString title;
    QString text;
};
void AnswerQuestions(std::function<TAnswer(const TQuestion&)> answer);
void TellUsers(std::function<void(const TMessage&)> tell);
void ChooseFiles(std::function<QStringList(const QString& start)> choose);
void ChooseFile(std::function<QString(const QString& title, const QString& start)> choose);
void ChooseFolders(std::function<QString()> choose);
void StartPrograms(std::function<bool(const QString& program, const QString& folder, qint64* pid)> start);

}  // namespace editor_seam
