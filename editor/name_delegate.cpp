// SPDX-License-Identifier: GPL-3.0-or-later
#include "name_delegate.h"

#include "animal_table_model.h"
#include "checks/name_rules.h"
#include "field_edit.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// Guards the text typed into a name cell and reports on it as it changes. The validator refuses
// control characters and text over the field's byte limit, so such an edit never enters the line.
// What it lets through goes to TypedTextProblem, and Typing carries either that problem or the
// bytes still free.
class TFieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input) {
            if (c.category() == QChar::Other_Control)
                return Invalid;
        }
        // Counted in UTF-8 bytes, so an "ä" takes two.
        return BytesLeft(input.toStdString()) < 0 ? Invalid : Acceptable;
    }
};

}  // namespace

QWidget* TNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!edit)
        return nullptr;
    const bool name = index.column() == TAnimalTableModel::NameColumn;
    const TField field = name ? TField::Name : TField::ShortName;
    edit->setAccessibleName(name ? QStringLiteral("Name") : QStringLiteral("Kurzname"));
    // The line edit owns the validator, which goes with it.
    edit->setValidator(new TFieldValidator(edit));
    if (!name)
        edit->setPlaceholderText(QStringLiteral("kein Kurzname"));
    // textChanged also fires when the text is set by code, not just by keys.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        const std::string typed = text.toStdString();
        const auto problem = TypedTextProblem(field, typed);
        emit Typing(problem ? QString::fromStdString(*problem)
                            : QStringLiteral("Noch %1 Bytes frei").arg(BytesLeft(typed)));
    });
    return edit;
}
