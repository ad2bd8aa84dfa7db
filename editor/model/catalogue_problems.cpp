// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/model/catalogue_problems.h"

#include "checks/catalogue_checks.h"
#include "checks/remedy.h"

namespace {

// The editor's button for each kind of remedy.
std::optional<std::string> EditorRemedy(const TFinding& finding)
{
    switch (RemedyOf(finding)) {
    case TRemedy::FitPicture: return "Schaltfläche \"Bild einpassen\"";
    case TRemedy::NewPicture: return "Schaltfläche \"Bild ersetzen …\"";
    case TRemedy::None: break;
    }
    // A finding without a button gives no value, not an empty text, so WithRemedy can tell the two
    // apart.
    return std::nullopt;
}

}  // namespace

std::vector<TFinding> RecordProblems(const TCatalogueDocument& document)
{
    // The check gets the number of trailing bytes, not their content.
    return CheckRecords(document.Records(), document.Trailing().size());
}

// WithRemedy joins the finding and the button first, then some kinds get a sentence about what the
// editor does with such data. Kinds not listed keep the text as it is.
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
        // This addition brings its own full stop, so a text that already ended in one would show
        // two.
        text += QStringLiteral(". Sie bleiben beim Speichern erhalten; ein Doppelklick hier bietet an, sie zu entfernen.");
        break;
    default: break;
    }
    return text;
}
