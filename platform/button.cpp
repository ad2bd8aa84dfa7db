// SPDX-License-Identifier: GPL-3.0-or-later
#include "button.h"

#include "handler_dispatch.h"
#include "mnemonic.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

// A double click is one gesture and presses once: Qt would take its second
// press for another click.
class TSinglePressButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

TButton::TButton(QWidget* parent, const TBounds& bounds)
    : TControl(new TSinglePressButton(parent), bounds), button_(static_cast<QPushButton*>(Widget()))
{
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] { RunHandler(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption)
{
    caption_ = caption;
    button_->setText(WithoutMnemonic(caption));
}

void TButton::Click()
{
    if (Enabled() && Visible())
        button_->click();
}
