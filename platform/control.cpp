// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include <QWidget>

// Forwards calls to one Qt widget, which a derived class creates and passes in. Enabled and
// visible states are read back from that widget, so no copy here can go stale.
TControl::TControl(QWidget* widget, const TBounds& bounds) : widget_(widget)
{
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void TControl::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

// Reads the control's own flag; isEnabled() would also be false whenever a parent is disabled.
bool TControl::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetVisible(bool visible) { widget_->setVisible(visible); }

bool TControl::Visible() const { return !widget_->isHidden(); }

void TControl::SetAccessibleName(const std::string& name)
{
    widget_->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetAccessibleDescription(const std::string& description)
{
    widget_->setAccessibleDescription(QString::fromStdString(description));
}

void TControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
