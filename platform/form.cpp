// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "handler_dispatch.h"
#include "spoken_notice.h"
#include "window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

// Builds a top-level window with fixed control positions and routes its events. The window class
// passes closing, moves and keys no control took to its TForm, which decides about placement and
// the default button. The Create functions hand each component to components_, while the Qt window
// owns the widgets behind them. Show fits the window on the screen before it appears, and a move
// event repeats this once when the real frame size is known.
class TFormWindow : public QMainWindow {
public:
    explicit TFormWindow(TForm* form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        form_->closed_ = true;
        QMainWindow::closeEvent(event);
    }

    // A window manager adds its frame once the window is shown.
    void moveEvent(QMoveEvent* event) override
    {
        QMainWindow::moveEvent(event);
        form_->FitFrameOnScreen();
    }

    // Keys that no control took come here.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && event->modifiers() == Qt::NoModifier && form_->PressDefaultButton())
            return;
        QMainWindow::keyPressEvent(event);
    }

private:
    TForm* form_;
};

TForm::TForm(const TFormStyle& style)
    : window_(new TFormWindow(this)),
      client_(new QWidget),
      notice_(new TSpokenNotice(client_)),
      place_(style.bounds.left, style.bounds.top)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (style.maximizable)
        flags |= Qt::WindowMaximizeButtonHint;
    window_->setWindowFlags(flags);

    QFont font = QApplication::font();
    font.setPixelSize(style.fontPixelHeight);
    window_->setFont(font);

    window_->menuBar()->setFixedHeight(style.menuBarHeight);
    window_->setCentralWidget(client_);
    window_->resize(style.bounds.width, style.bounds.height);
    window_->move(style.bounds.left, style.bounds.top);

    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), window_);
    QObject::connect(openMenu, &QShortcut::activated, [bar = window_->menuBar()] {
        // A menu bar without entries has no first action, and first() must not be called on an
        // empty list.
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
}

// components_ is destroyed after this body, when the widgets and the timers' QTimer objects are
// already gone. A component's destructor must therefore not touch them.
TForm::~TForm()
{
    // The window goes first, so that no signal reaches a deleted control.
    delete window_;
}

QWidget* TForm::Window() const { return window_; }

void TForm::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::Show()
{
    // This first fit uses the frame size known before showing, which may still lack the window
    // manager's frame; FitFrameOnScreen makes up for that.
    FitOnScreen();
    window_->show();
    // Keys reach it at once, also where no window manager hands out focus.
    window_->activateWindow();
    if (firstInTabOrder_)
        firstInTabOrder_->SetFocus();
}

void TForm::Close() { window_->close(); }

void TForm::FitOnScreen()
{
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QRect frame = window_->frameGeometry();
    // Starts from the wanted place_, not from the current position, so a second fit with a larger
    // frame does not add to the first one's shift. The leading :: is needed because the member of
    // the same name hides the free function.
    const QPoint fitted = ::FitOnScreen(place_, frame.size(), screen->availableGeometry());
    if (fitted != frame.topLeft())
        window_->move(fitted);
}

// Once, when the frame's size is first known: later moves are the user's.
void TForm::FitFrameOnScreen()
{
    // Equal sizes mean that no frame has been added yet: a window of 800 × 600 whose frame also
    // measures 800 × 600 waits for a later move event, while a frame of 802 × 630 is fitted now.
    if (frameFitted_ || !window_->isVisible() || window_->frameGeometry().size() == window_->size())
        return;
    // Set before fitting, because the move can bring moveEvent back here; the flag ends that
    // recursion.
    frameFitted_ = true;
    FitOnScreen();
}

void TForm::DoCreate() { RunHandler(OnCreate, this); }

// Passes ownership to components_ and returns a plain pointer, which stays valid as long as the
// form.
template <class T>
T* TForm::Keep(T* component)
{
    components_.emplace_back(component);
    return component;
}

TMainMenu* TForm::CreateMainMenu() { return Keep(new TMainMenu(window_->menuBar())); }

TImage* TForm::CreateImage(const TBounds& bounds) { return Keep(new TImage(client_, bounds)); }

TStaticText* TForm::CreateStaticText(const TBounds& bounds)
{
    return Keep(new TStaticText(client_, bounds));
}

TEdit* TForm::CreateEdit(const TBounds& bounds) { return Keep(new TEdit(client_, bounds)); }

TComboBox* TForm::CreateComboBox(const TBounds& bounds)
{
    return Keep(new TComboBox(client_, bounds));
}

TButton* TForm::CreateButton(const TBounds& bounds) { return Keep(new TButton(client_, bounds)); }

// The QTimer is a child of the window, so it ends with the window and cannot tick into a form that
// is being destroyed.
TTimer* TForm::CreateTimer() { return Keep(new TTimer(new QTimer(window_))); }

void TForm::SetDefaultButton(TButton* button, const std::vector<TControl*>& typingFields)
{
    defaultButton_ = button;
    typingFields_ = typingFields;
}

void TForm::Announce(const std::string& text) { notice_->Say(QString::fromStdString(text)); }

// True means the key is used up; false lets the window go on with its normal key handling.
bool TForm::PressDefaultButton()
{
    if (!defaultButton_)
        return false;
    QWidget* focus = QApplication::focusWidget();
    for (TControl* field : typingFields_) {
        if (field->Widget() == focus)
            return false;
    }
    // TButton switches autoDefault off, so a focused button can let Return through to the window.
    // It is clicked here in place of the default button.
    if (auto* focusedButton = qobject_cast<QPushButton*>(focus);
        focusedButton && focusedButton != defaultButton_->Widget()) {
        focusedButton->click();
        return true;
    }
    if (!defaultButton_->Enabled() || !defaultButton_->Visible())
        return false;
    defaultButton_->Click();
    return true;
}

void TForm::SetTabOrder(const std::vector<TControl*>& controls)
{
    // An empty list clears the entry, and Show then sets no focus of its own.
    firstInTabOrder_ = controls.empty() ? nullptr : controls.front();
    // Links neighbours from front to back: A, B, C becomes A to B, then B to C. Each call puts the
    // second widget right after the first, so the pairs must be linked in this order.
    for (std::size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1]->Widget(), controls[i]->Widget());
}
