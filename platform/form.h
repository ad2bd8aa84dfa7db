#pragma once

#include "button.h"
#include "combo_box.h"
#include "edit.h"
#include "image.h"
#include "menu.h"
#include "object.h"
#include "static_text.h"
#include "timer.h"

#include <memory>
#include <string>
#include <vector>

class TFormWindow;

struct TFormStyle {
    TBounds bounds;        // client area with the menu bar; left and top of the frame
    int menuBarHeight;
    int fontPixelHeight;   // of the default UI face, for every control
    bool maximizable;
};

// A top-level window with a menu bar whose controls sit at fixed client
// positions. The form owns its controls.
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
    // The order in which Tab moves the focus.
    void SetTabOrder(const std::vector<TControl*>& controls);

private:
    template <class T>
    T* Keep(T* component);

    TFormWindow* window_;
    QWidget* client_;
    bool closed_ = false;
    std::vector<std::unique_ptr<TObject>> components_;
};
