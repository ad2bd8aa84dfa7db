// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "object.h"

#include <string>

class QWidget;

struct TBounds {
    int left;
    int top;
    int width;
    int height;
};

// A control placed on a form. The form's window owns the Qt widget.
class TControl : public TObject {
public:
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetVisible(bool visible);
    bool Visible() const;  // its own state, whether or not the window is shown
    // What assistive technology tells a listener about the control.
    void SetAccessibleName(const std::string& name);
    void SetAccessibleDescription(const std::string& description);
    void SetFocus();

    QWidget* Widget() const { return widget_; }

protected:
    TControl(QWidget* widget, const TBounds& bounds);

private:
    QWidget* widget_;
};
