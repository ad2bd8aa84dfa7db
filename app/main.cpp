// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"
#include "window/wildrix_form.h"

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    return Application.Run();
}
