// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/dialog_seam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace {

struct TSeams {
    std::function<TAnswer(const editor_seam::TQuestion&)> answer;
    std::function<void(const editor_seam::TMessage&)> tell;
    std::function<QStringList(const QString&)> files;
    std::function<QString()> folder;
    std::function<bool(const QString&, const QString&)> start;
};

TSeams& Seams()
{
    static TSeams seams;
    return seams;
}

// Every ending that Qt's image plugins read, as the import does: a format
// that a plugin brings is offered without a change here.
QString PictureFilePatterns()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString ending = QString::fromLatin1(format);
        patterns << QStringLiteral("*.") + ending << QStringLiteral("*.") + ending.toUpper();
    }
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

TAnswer AskUser(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                const QString& no, bool withCancel, TAnswer byDefault)
{
    if (Seams().answer)
        return Seams().answer({title, text, byDefault});
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    if (withCancel)
        box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(byDefault == TAnswer::No ? noButton : yesButton);
    box.exec();
    if (box.clickedButton() == yesButton)
        return TAnswer::Yes;
    if (box.clickedButton() == noButton)
        return TAnswer::No;
    return withCancel ? TAnswer::Cancel : TAnswer::No;
}

void TellUser(QWidget* parent, const QString& title, const QString& text)
{
    if (Seams().tell)
        return Seams().tell({title, text});
    QMessageBox::information(parent, title, text);
}

QStringList ChoosePhotos(QWidget* parent, const QString& folder)
{
    // A folder that is not there would land in the file name field.
    const QString start = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    if (Seams().files)
        return Seams().files(start);
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("Bilder hinzufügen"), start,
                                         QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(PictureFilePatterns()));
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    if (Seams().folder)
        return Seams().folder();
    return QFileDialog::getExistingDirectory(parent, title, start);
}

bool StartProgram(const QString& program, const QString& folder)
{
    if (Seams().start)
        return Seams().start(program, folder);
    return QProcess::startDetached(program, {}, folder);
}

namespace editor_seam {

void AnswerQuestions(std::function<TAnswer(const TQuestion&)> answer) { Seams().answer = std::move(answer); }
void TellUsers(std::function<void(const TMessage&)> tell) { Seams().tell = std::move(tell); }
void ChooseFiles(std::function<QStringList(const QString&)> choose) { Seams().files = std::move(choose); }
void ChooseFolders(std::function<QString()> choose) { Seams().folder = std::move(choose); }
void StartPrograms(std::function<bool(const QString&, const QString&)> start) { Seams().start = std::move(start); }

}  // namespace editor_seam
