// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt 6 main window with a menu bar and one button, ending once it has
// been drawn for the first time: the yardstick for start-up.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("Datei")->addAction("Verlassen");
    auto* client = new QWidget;
    (new QPushButton("Start", client))->setGeometry(618, 379, 94, 31);
    window.setCentralWidget(client);
    window.resize(723, 446);
    window.show();
    QuitAfterFirstPaint(&window);
    return QApplication::exec();
}
