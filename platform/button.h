// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string>

class QPushButton;

// A push button; a click runs OnClick.
class TButton : public TControl {
public:
    TButton(QWidget* parent, const TBounds& bounds);

    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_; }
    void Click();  // as if pressed by the user: only when enabled and visible

    TNotifyEvent OnClick;

private:
    QPushButton* button_;
    std::string caption_;
};
