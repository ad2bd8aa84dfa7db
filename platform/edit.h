// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "colors.h"
#include "control.h"

#include <string>

class QLineEdit;

// A single-line edit field.
class TEdit : public TControl {
public:
    TEdit(QWidget* parent, const TBounds& bounds);

    void SetText(const std::string& text);
    std::string Text() const;
    void SetColor(TColor color);  // background; clDefault for the normal one
    TColor Color() const { return color_; }  // the value last written
    void SetFontColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetReadOnly(bool readOnly);
    void SetRightAligned(bool right);
    void SetTabStop(bool tabStop);

private:
    void ApplyColor(int role, TColor color);

    QLineEdit* edit_;
    TColor color_ = clDefault;
    TColor fontColor_ = clDefault;
};
