// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/dialog_seam.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>

namespace {

// Routes each question, message, chooser and program start either to a function set in advance or
// to the real Qt dialog or process. The functions sit in one shared TSeams object, which
// editor_seam fills and the calls below look into first. An empty member means the real thing, so
// nothing needs to be set up for normal use. A function that is set stays in force for later calls
// until it is replaced.
struct TSeams {
    std::function<TAnswer(const editor_seam::TQuestion&)> answer;
    std::function<void(const editor_seam::TMessage&)> tell;
    std::function<QStringList(const QString&)> files;
    std::function<QString(const QString&, const QString&)> file;
    std::function<QString()> folder;
    std::function<bool(const QString&, const QString&, qint64*)> start;
};

// One object for the whole process, made at the first call, so it does not depend on the order in
// which globals are set up.
TSeams& Seams()
{
    static TSeams seams;
    return seams;
}

// Qt's folder chooser accepts only folders that exist; this one also takes
// a new name typed into it in a folder that exists, by its button as by
// Return.
class TNewFolderDialog : public QFileDialog {
public:
    TNewFolderDialog(QWidget* parent, const QString& title, const QString& start) : QFileDialog(parent, title, start)
    {
        setOption(QFileDialog::DontUseNativeDialog);  // a platform's own would not ask accept()
        setOption(QFileDialog::ShowDirsOnly);
        setFileMode(QFileDialog::Directory);
        setLabelText(QFileDialog::FileName, QStringLiteral("Ordner (auch ein neuer):"));
        // Qt greys its button for a name that is not there; this runs after it.
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(name, &QLineEdit::textChanged, this, [this](const QString& text) { EnableForNewName(text); });
    }

    void accept() override
    {
        // For a new folder this goes straight to QDialog::accept(), past QFileDialog's own
        // version, which would refuse a folder that does not exist. Other choices still get Qt's
        // checks.
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && IsNewFolderName(chosen.front())) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    // Only the last part of the path may be new: with /a there but not /a/b, /a/b is accepted and
    // /a/b/c is not. A path that exists, be it a file or a folder, is not new.
    static bool IsNewFolderName(const QString& path)
    {
        return !QFileInfo::exists(path) && QFileInfo(QFileInfo(path).absolutePath()).isDir();
    }

    void EnableForNewName(const QString& text)
    {
        auto* buttons = findChild<QDialogButtonBox*>();
        QPushButton* choose = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        // Only ever switches the button on. Where Qt has enabled it already, or nothing but blanks
        // is typed, Qt's decision stands.
        if (!choose || choose->isEnabled() || text.trimmed().isEmpty())
            return;
        // A bare name is taken as lying in the folder the dialog shows; an absolute path stays as
        // typed.
        if (IsNewFolderName(directory().absoluteFilePath(text)))
            choose->setEnabled(true);
    }
};

// Every ending that Qt's image plugins read, as the import does: a format
// that a plugin brings is offered without a change here.
QString PictureFilePatterns()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString ending = QString::fromLatin1(format);
        // Both spellings are listed for file systems that tell case apart: png gives "*.png
        // *.PNG".
        patterns << QStringLiteral("*.") + ending << QStringLiteral("*.") + ending.toUpper();
    }
    return patterns.join(QLatin1Char(' '));
}

}  // namespace

// Shows a box with the caller's own button texts and maps the button clicked back to an answer.
// With a function set, that one gets the question instead, including the default but not whether
// cancelling was on offer.
TAnswer AskUser(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                const QString& no, bool withCancel, TAnswer byDefault)
{
    if (Seams().answer)
        return Seams().answer({title, text, byDefault, yes, no});
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    if (withCancel)
        box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    // Only No moves the default; any other value leaves it on the yes button.
    box.setDefaultButton(byDefault == TAnswer::No ? noButton : yesButton);
    box.exec();
    if (box.clickedButton() == yesButton)
        return TAnswer::Yes;
    if (box.clickedButton() == noButton)
        return TAnswer::No;
    // Reached by the cancel button or when the box is closed without either answer. A caller that
    // offered no cancelling gets No, so it need not handle Cancel.
    return withCancel ? TAnswer::Cancel : TAnswer::No;
}

void TellUser(QWidget* parent, const QString& title, const QString& text)
{
    if (Seams().tell)
        return Seams().tell({title, text});
    QMessageBox::information(parent, title, text);
}

namespace {

QString PhotoFilter() { return QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(PictureFilePatterns()); }

// A folder that is not there would land in the file name field.
QString StartFolder(const QString& folder) { return QFileInfo(folder).isDir() ? folder : QDir::homePath(); }

}  // namespace

QStringList ChoosePhotos(QWidget* parent, const QString& folder)
{
    // Settled before the function is asked, so a test sees the same start folder as the real
    // dialog would.
    const QString start = StartFolder(folder);
    if (Seams().files)
        return Seams().files(start);
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("Bilder hinzufügen"), start, PhotoFilter());
}

QString ChoosePhoto(QWidget* parent, const QString& title, const QString& folder)
{
    const QString start = StartFolder(folder);
    if (Seams().file)
        return Seams().file(title, start);
    return QFileDialog::getOpenFileName(parent, title, start, PhotoFilter());
}

// The system's chooser serves for existing folders; only mayBeNew brings in the dialog above. An
// empty string means that nothing was chosen, and a new folder is returned without being made.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start, bool mayBeNew)
{
    if (Seams().folder)
        return Seams().folder();
    if (!mayBeNew)
        return QFileDialog::getExistingDirectory(parent, title, start);
    TNewFolderDialog dialog(parent, title, start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

bool StartProgram(const QString& program, const QString& folder, qint64* pid)
{
    *pid = 0;
    // The process id is already 0 here, so a function that does not set it reports none to follow.
    if (Seams().start)
        return Seams().start(program, folder, pid);
    return QProcess::startDetached(program, {}, folder, pid);
}

namespace editor_seam {

// Here as in the setters below, passing an empty function brings the real dialog or process back.
void AnswerQuestions(std::function<TAnswer(const TQuestion&)> answer) { Seams().answer = std::move(answer); }
void TellUsers(std::function<void(const TMessage&)> tell) { Seams().tell = std::move(tell); }
void ChooseFiles(std::function<QStringList(const QString&)> choose) { Seams().files = std::move(choose); }
void ChooseFile(std::function<QString(const QString&, const QString&)> choose) { Seams().file = std::move(choose); }
void ChooseFolders(std::function<QString()> choose) { Seams().folder = std::move(choose); }
void StartPrograms(std::function<bool(const QString&, const QString&, qint64*)> start)
{
    Seams().start = std::move(start);
}

}  // namespace editor_seam
