// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/german_qt_texts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The editor's window as its main sets it up, offscreen.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    InstallGermanQtTexts(application);
    return RUN_ALL_TESTS();
}
