// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "object.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// A menu entry: a command, a submenu or a separator ("-"). Check marks are
// set by the program alone: choosing an item never checks or unchecks it.
class TMenuItem : public TObject {
public:
    void SetCaption(const std::string& caption);
    std::string Caption() const { return caption_; }
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetShortcut(const std::string& key);  // e.g. "F1"

    // As if chosen by the user: runs OnClick when the item is enabled. An
    // error from the handler goes to the caller.
    void Click();

    TNotifyEvent OnClick;

    QAction* Action() const { return action_; }

private:
    friend class TMainMenu;
    TMenuItem(QAction* action, QMenu* submenu, const std::string& caption);
    void ChosenByUser();

    QAction* action_;
    QMenu* submenu_;  // null for a command
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
};

// The form's menu bar. The form owns the items.
class TMainMenu : public TObject {
public:
    explicit TMainMenu(QMenuBar* bar);

    // An item of the menu bar, or of the submenu `parent`.
    TMenuItem* AddSubmenu(TMenuItem* parent, const std::string& caption);
    TMenuItem* AddCommand(TMenuItem* parent, const std::string& caption);
    TMenuItem* AddSeparator(TMenuItem* parent);

private:
    TMenuItem* Keep(TMenuItem* item);

    QMenuBar* bar_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
