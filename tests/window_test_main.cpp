// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"
#include "platform/test_seam.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Runs the window tests inside one application, with boxes captured instead of shown.
int main(int argc, char** argv)
{
    // The 0 keeps a platform already set in the environment; Qt reads it when the application is
    // made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    test_seam::CaptureBoxes();
    return RUN_ALL_TESTS();
}
