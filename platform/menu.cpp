// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu.h"

#include "handler_dispatch.h"
#include "mnemonic.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// For a submenu, `action` is the menu's own action; for a command or a separator, `submenu` is
// null.
TMenuItem::TMenuItem(QAction* action, QMenu* submenu, const std::string& caption)
    : action_(action), submenu_(submenu), caption_(caption)
{
    // The lambda holds `this` with no context object, so the item must exist as long as the action
    // can fire.
    if (!submenu_)
        QObject::connect(action_, &QAction::triggered, [this] { ChosenByUser(); });
}

void TMenuItem::SetCaption(const std::string& caption)
{
    // The caption is kept as written because the action's text has doubled ampersands: "A&B" goes
    // to Qt as "A&&B", and Caption() still gives "A&B".
    caption_ = caption;
    action_->setText(WithoutMnemonic(caption));
}

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // Only a checked item is checkable, so that Qt draws no empty box for
    // the others and never toggles one on its own.
    action_->setCheckable(checked);
    // Comes after setCheckable because a check mark counts only on a checkable action.
    action_->setChecked(checked);
}

void TMenuItem::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    action_->setEnabled(enabled);
}

void TMenuItem::SetShortcut(const std::string& key)
{
    action_->setShortcut(QKeySequence(QString::fromStdString(key)));
}

void TMenuItem::Click()
{
    // The test of OnClick matters: calling an empty std::function throws.
    if (enabled_ && OnClick)
        OnClick(this);
}

void TMenuItem::ChosenByUser()
{
    // Qt toggles a checkable action before it emits triggered, so a checked item arrives here
    // unchecked. The mark is put back before the handler runs, which may then set it anew.
    action_->setChecked(checked_);  // undo Qt's own toggle
    if (enabled_)
        RunHandler(OnClick, this);
}

TMainMenu::TMainMenu(QMenuBar* bar) : bar_(bar) {}

TMenuItem* TMainMenu::Keep(TMenuItem* item)
{
    // The vector holds pointers, so the returned item stays where it is when the vector grows.
    items_.emplace_back(item);
    return item;
}

TMenuItem* TMainMenu::AddSubmenu(TMenuItem* parent, const std::string& caption)
{
    QMenu* menu = parent ? parent->submenu_->addMenu(WithoutMnemonic(caption))
                         : bar_->addMenu(WithoutMnemonic(caption));
    menu->setFont(bar_->font());  // popups do not inherit the window's font
    return Keep(new TMenuItem(menu->menuAction(), menu, caption));
}

TMenuItem* TMainMenu::AddCommand(TMenuItem* parent, const std::string& caption)
{
    QAction* action = parent ? parent->submenu_->addAction(WithoutMnemonic(caption))
                             : bar_->addAction(WithoutMnemonic(caption));
    return Keep(new TMenuItem(action, nullptr, caption));
}

TMenuItem* TMainMenu::AddSeparator(TMenuItem* parent)
{
    // Unlike the two methods above, `parent` must not be null and must be a submenu.
    QAction* action = parent->submenu_->addSeparator();
    return Keep(new TMenuItem(action, nullptr, "-"));
}
