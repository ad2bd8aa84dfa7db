// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "form.h"
#include "german_qt_texts.h"
#include "no_screen_ending.h"

#include <QApplication>

void TApplication::TFormDeleter::operator()(TForm* form) const { delete form; }

TApplication::TApplication(int& argc, char** argv)
{
    // Positions and sizes are pixels at 96 dpi: the window is not rescaled.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    {
        const TNoScreenEnding noScreen("wildrix");
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Wildrix"));
    InstallGermanQtTexts(*app_);
}

TApplication::~TApplication()
{
    mainForm_.reset();  // before the application object
}

int TApplication::Run() { return QApplication::exec(); }
