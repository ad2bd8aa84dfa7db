// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "button.h"
#include "combo_box.h"
#include "edit.h"
#include "image.h"
#include "menu.h"
#include "object.h"
#include "static_text.h"
#include "timer.h"

#include <QPoint>

#include <memory>
#include <string>
#include <vector>

class TFormWindow;
class TSpokenNotice;

struct TFormStyle {
    TBounds bounds;        // client area with the menu bar; left and top of the frame
    int menuBarHeight;
    int fontPixelHeight;   // of the default UI face, for every control
    bool maximizable;
};

// A top-level window with a menu bar whose controls sit at fixed client
// positions; F10 opens its first menu. The form owns its controls. It opens
// at its place where it fits on the screen, otherwise moved just enough.
class TForm : public TObject {
public:
    explicit TForm(const TFormStyle& style);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    void SetCaption(const std::string& caption);
    void Show();
    void Close();  // closing the main window ends the program
    bool Closed() const { return closed_; }

    // Runs OnCreate through the standard error box.
    void DoCreate();
    TNotifyEvent OnCreate;

    QWidget* Window() const;

protected:
    TMainMenu* CreateMainMenu();
    TImage* CreateImage(const TBounds& bounds);
    TStaticText* CreateStaticText(const TBounds& bounds);
    TEdit* CreateEdit(const TBounds& bounds);
    TComboBox* CreateComboBox(const TBounds& bounds);
    TButton* CreateButton(const TBounds& bounds);
    TTimer* CreateTimer();
    // The order in which Tab moves the focus; the first has it when the
    // window opens.
    void SetTabOrder(const std::vector<TControl*>& controls);
    // Return and Enter press `button` when it is enabled, unless the focus
    // is in one of `typingFields` or on another button, which takes the key
    // itself.
    void SetDefaultButton(TButton* button, const std::vector<TControl*>& typingFields);
    // Tells a screen reader at once, wherever its focus is; nothing is shown.
    void Announce(const std::string& text);

private:
    template <class T>
    T* Keep(T* component);

    friend class TFormWindow;
    bool PressDefaultButton();
    void FitOnScreen();
    void FitFrameOnScreen();

    TFormWindow* window_;
    QWidget* client_;
    TSpokenNotice* notice_;
    QPoint place_;
    bool frameFitted_ = false;
    TControl* firstInTabOrder_ = nullptr;
    TButton* defaultButton_ = nullptr;
    std::vector<TControl*> typingFields_;
    bool closed_ = false;
    std::vector<std::unique_ptr<TObject>> components_;
};
