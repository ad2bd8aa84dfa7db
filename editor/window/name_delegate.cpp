// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/window/name_delegate.h"

#include "editor/model/animal_table_model.h"
#include "editor/model/room_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

// Control characters cannot be typed. A text too long for the field stays
// as typed, so that the user sees what to shorten, but Enter does not take
// it.
class TFieldValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input) {
            if (c.category() == QChar::Other_Control)
                return Invalid;
        }
        return OverLengthMark(input.toStdString()).isEmpty() ? Acceptable : Intermediate;
    }
};

// Marks the editor of a text that is too long, in the cell itself, with
// "6 zu lang" at its right end.
void ShowLength(QLineEdit* edit, QLabel* mark, const QString& text)
{
    const QString over = OverLengthMark(text.toStdString());
    mark->setText(over);
    mark->setVisible(!over.isEmpty());
    edit->setTextMargins(0, 0, over.isEmpty() ? 0 : mark->sizeHint().width() + 4, 0);
    edit->setAccessibleDescription(over.isEmpty() ? QString() : RoomText(text.toStdString()));
}

}  // namespace

QWidget* TNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    if (!edit)
        return nullptr;
    const TTableColumn& column = kColumns[static_cast<std::size_t>(index.column())];
    edit->setAccessibleName(QString::fromUtf8(column.header));
    edit->setValidator(new TFieldValidator(edit));
    if (column.empty)
        edit->setPlaceholderText(QString::fromUtf8(column.empty));
    // In the text and base colours swapped, which stand apart in any palette,
    // also a high-contrast one.
    auto* mark = new QLabel(edit);
    mark->setObjectName(QStringLiteral("overLength"));
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Window, marked.color(QPalette::Text));
    marked.setColor(QPalette::WindowText, marked.color(QPalette::Base));
    mark->setPalette(marked);
    mark->setAutoFillBackground(true);
    mark->setMargin(2);
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    auto* layout = new QHBoxLayout(edit);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addStretch(1);
    layout->addWidget(mark);
    mark->hide();
    const auto* model = qobject_cast<const TAnimalTableModel*>(index.model());
    const QPersistentModelIndex cell(index);
    connect(edit, &QLineEdit::textChanged, this, [this, model, cell, edit, mark](const QString& text) {
        ShowLength(edit, mark, text);
        const QString problem = model ? model->TypedProblem(cell, text) : QString();
        emit Typing(!problem.isEmpty() ? problem : RoomText(text.toStdString()));
    });
    return edit;
}

bool TNameDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Leaving a cell whose text is too long keeps the text as typed in it,
    // rather than dropping it; the next commit (another cell, a save)
    // refuses it with the reason.
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (event->type() == QEvent::FocusOut && edit && !edit->hasAcceptableInput())
        return false;
    return TCurrentCellDelegate::eventFilter(object, event);
}
