// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <string>

class QLabel;

// A static text label.
class TStaticText : public TControl {
public:
    TStaticText(QWidget* parent, const TBounds& bounds);

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetBold(bool bold);

private:
    // The widget that TControl holds, under its own type for the QLabel calls.
    QLabel* label_;
};
