// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/name_delegate.h"

#include "checks/name_rules.h"
#include "editor/model/animal_table_model.h"
#include "editor/model/room_text.h"

#include <QLineEdit>
#include <QValidator>

namespace {

class TFieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input) {
            if (c.category() == QChar::Other_Control)
                return Invalid;
        }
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
    edit->setAccessibleName(name ? QStringLiteral("Name") : QStringLiteral("Kurzname"));
    edit->setValidator(new TFieldValidator(edit));
    if (!name)
        edit->setPlaceholderText(QStringLiteral("kein Kurzname"));
    const auto* model = qobject_cast<const TAnimalTableModel*>(index.model());
    const QPersistentModelIndex cell(index);
    connect(edit, &QLineEdit::textChanged, this, [this, model, cell](const QString& text) {
        const QString problem = model ? model->TypedProblem(cell, text) : QString();
        emit Typing(!problem.isEmpty() ? problem : RoomText(text.toStdString()));
    });
    return edit;
}
