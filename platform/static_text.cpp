// SPDX-License-Identifier: GPL-3.0-or-later
#include "static_text.h"

#include <QLabel>

// label_ is read back from the base class, which is initialised first and already holds the new
// label.
TStaticText::TStaticText(QWidget* parent, const TBounds& bounds)
    : TControl(new QLabel(parent), bounds), label_(static_cast<QLabel*>(Widget()))
{
    // Without this Qt guesses the format, and a caption such as "<b>x</b>" would lose its tags.
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TStaticText::SetCaption(const std::string& caption)
{
    label_->setText(QString::fromStdString(caption));
}

std::string TStaticText::Caption() const { return label_->text().toStdString(); }

void TStaticText::SetBold(bool bold)
{
    QFont font = label_->font();
    font.setBold(bold);
    label_->setFont(font);
}
