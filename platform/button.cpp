#include "button.h"

#include "handler_dispatch.h"
#include "mnemonic.h"

#include <QPushButton>

TButton::TButton(QWidget* parent, const TBounds& bounds)
    : TControl(new QPushButton(parent), bounds), button_(static_cast<QPushButton*>(Widget()))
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
