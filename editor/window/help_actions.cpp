// SPDX-License-Identifier: GPL-3.0-or-later
// The window's handlers for the "Hilfe" menu: the guide and "Über".
#include "editor/window/editor_window.h"

#include "editor/window/dialog_seam.h"
#include "editor/window/help_texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

void TEditorWindow::ShowGuide()
{
    // Beside the window, so that the user can follow it step by step.
    if (!guide_) {
        guide_ = new QDialog(this);
        guide_->setWindowTitle(QStringLiteral("Anleitung – Wildrix-Katalog"));
        auto* layout = new QVBoxLayout(guide_);
        auto* text = new QTextBrowser(guide_);
        text->setObjectName(QStringLiteral("guide"));
        text->setAccessibleName(QStringLiteral("Anleitung"));
        text->setHtml(GuideText());
        layout->addWidget(text);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, guide_);
        connect(buttons, &QDialogButtonBox::rejected, guide_, &QDialog::close);
        layout->addWidget(buttons);
        guide_->resize(560, 520);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void TEditorWindow::ShowAbout()
{
    TellUser(this, QStringLiteral("Über Wildrix-Katalog"), AboutText());
}
