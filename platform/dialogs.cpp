// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs.h"

#include "test_seam.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

namespace {

QWidget* DialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Boxes speak in the window's font, like its controls; also a box of the
// window's creation, before the window is shown.
void UseWindowFont(QMessageBox& box)
{
    if (QWidget* parent = box.parentWidget()) {
        box.setFont(parent->font());
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget)) {
            box.setFont(widget->font());
            return;
        }
    }
}

}  // namespace

void ShowMessageBox(const std::string& title, const std::string& text)
{
    if (test_seam::Capturing()) {
        test_seam::Record({test_seam::TShownBox::TKind::Information, title, text});
        return;
    }
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, DialogParent());
    box.setTextFormat(Qt::PlainText);
    UseWindowFont(box);
    box.exec();  // a nested event loop: timers go on ticking
}

TErrorChoice ShowErrorBox(const std::string& text)
{
    if (test_seam::Capturing()) {
        test_seam::Record({test_seam::TShownBox::TKind::Error, "", text});
        return TErrorChoice::Ok;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Abort,
                    DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    // "Abbrechen" reads as going back: Escape and closing the box go on,
    // only the button itself ends the program.
    box.setEscapeButton(QMessageBox::Ok);
    UseWindowFont(box);
    return box.exec() == QMessageBox::Abort ? TErrorChoice::Abort : TErrorChoice::Ok;
}
