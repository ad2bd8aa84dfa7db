// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/catalogue_problems.h"

#include "checks/catalogue_checks.h"
#include "checks/remedy.h"

#include <QFile>

namespace {

// The editor's button for each kind of remedy.
std::optional<std::string> EditorRemedy(const TFinding& finding)
{
    switch (RemedyOf(finding)) {
    case TRemedy::FitPicture: return "Schaltfläche \"Bild einpassen\"";
    case TRemedy::NewPicture: return "Schaltfläche \"Bild ersetzen …\"";
    case TRemedy::None: break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<TFinding> RecordProblems(const TCatalogueDocument& document)
{
    return CheckRecords(document.Records(), document.Trailing().size());
}

TPictureSnapshot SnapshotPictures(const TCatalogueDocument& document)
{
    TPictureSnapshot snapshot;
    if (document.Folder().isEmpty())
        return snapshot;
    snapshot.folder = QFile::encodeName(document.Folder()).toStdString();
    snapshot.records = document.Records();
    snapshot.rows = snapshot.records.size();
    snapshot.checkable.reserve(snapshot.rows);
    snapshot.pictures.reserve(snapshot.rows);
    const QString pictures = document.Folder() + QStringLiteral("/pics/");
    for (const TEditorRow& row : document.Rows()) {
        const QString file = row.picture ? row.picture->File() : QString();
        const bool inPlace = document.PictureInPlace(row);
        snapshot.checkable.push_back(inPlace || !row.picture);
        snapshot.pictures.push_back(reinterpret_cast<std::uintptr_t>(row.picture.get()));
        // A renamed row's file is still its picture until the save.
        if (!inPlace && file.startsWith(pictures) && file.endsWith(QStringLiteral(".jpg"))) {
            TQuizAnimal standIn{};
            standIn.Name.Assign(file.mid(pictures.size()).chopped(4).toStdString());
            snapshot.records.push_back(standIn);
        }
    }
    return snapshot;
}

QString ProblemText(const TFinding& finding)
{
    QString text = QString::fromStdString(WithRemedy(finding, EditorRemedy(finding)));
    switch (finding.kind) {
    case TFinding::TKind::InvalidUtf8:
    case TFinding::TKind::LengthByteTooLarge:
    case TFinding::TKind::BadLevels:
        text += QStringLiteral(" (Der Editor zeigt das nur ungefähr und speichert es unverändert.)");
        break;
    case TFinding::TKind::TrailingBytes:
        text += QStringLiteral(". Sie bleiben beim Speichern erhalten; ein Doppelklick hier bietet an, sie zu entfernen.");
        break;
    default: break;
    }
    return text;
}
