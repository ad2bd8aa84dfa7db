// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit.h"

#include "qt_color.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// A name typed longer than the field shows its start once the field is left,
// as the texts the program writes do; QLineEdit would keep the end in view.
class TStartShowingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // A context menu or the window's own menu takes the focus only for a
        // moment: the cursor stays where it was.
        if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::MenuBarFocusReason)
            setCursorPosition(0);
    }
};

}  // namespace

TEdit::TEdit(QWidget* parent, const TBounds& bounds)
    : TControl(new TStartShowingLineEdit(parent), bounds), edit_(static_cast<QLineEdit*>(Widget()))
{
}

void TEdit::SetText(const std::string& text)
{
    edit_->setText(QString::fromStdString(text));
    // A text longer than the field shows its start, not its end.
    edit_->setCursorPosition(0);
}

std::string TEdit::Text() const { return edit_->text().toStdString(); }

void TEdit::SetColor(TColor color)
{
    color_ = color;
    ApplyColor(QPalette::Base, color);
}

void TEdit::SetFontColor(TColor color)
{
    fontColor_ = color;
    ApplyColor(QPalette::Text, color);
}

void TEdit::ApplyColor(int role, TColor color)
{
    const auto paletteRole = static_cast<QPalette::ColorRole>(role);
    QPalette palette = edit_->palette();
    const QPalette standard = QApplication::palette(edit_);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, paletteRole,
                         color == clDefault ? standard.color(group, paletteRole) : ToQColor(color));
    }
    edit_->setPalette(palette);
}

void TEdit::SetReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TEdit::SetRightAligned(bool right)
{
    edit_->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TEdit::SetTabStop(bool tabStop) { edit_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus); }
