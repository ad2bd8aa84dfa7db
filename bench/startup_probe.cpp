// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz exactly as app/main.cpp starts it, ending once its window has
// been drawn for the first time: what start-up costs a user.
#include "first_paint.h"
#include "platform/application.h"
#include "window/wildrix_form.h"

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    QuitAfterFirstPaint(fWildrix->Window());
    return Application.Run();
}
