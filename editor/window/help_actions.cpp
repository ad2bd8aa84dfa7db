// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for the "Hilfe" menu: the guide and "Über".
#include "editor/window/editor_window.h"

#include "editor/window/dialog_seam.h"
#include "editor/window/help_texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextEdit>
#include <QVBoxLayout>

void TEditorWindow::ShowGuide()
{
    // Beside the window, so that the user can follow it step by step.
    if (!guide_) {
        guide_ = new QDialog(this);
        guide_->setWindowTitle(QStringLiteral("Anleitung – Wildrix-Katalog"));
        auto* layout = new QVBoxLayout(guide_);
        auto* text = new QTextEdit(guide_);
        text->setObjectName(QStringLiteral("guide"));
        text->setAccessibleName(QStringLiteral("Anleitung"));
        text->setHtml(GuideText());
        // Read-only text with a caret: a screen reader reads its line on
        // the focus and each line the arrow keys go to (a text browser
        // without a caret is only a label to Orca).
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        layout->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, guide_);
        connect(buttons, &QDialogButtonBox::rejected, guide_, &QDialog::close);
        layout->addWidget(buttons);
        guide_->resize(560, 520);
    }
    auto* text = guide_->findChild<QTextEdit*>(QStringLiteral("guide"));
    text->moveCursor(QTextCursor::Start);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
    text->setFocus(Qt::ActiveWindowFocusReason);
}

void TEditorWindow::ShowAbout()
{
    TellUser(this, QStringLiteral("Über Wildrix-Katalog"), AboutText());
}
