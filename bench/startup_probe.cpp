// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz exactly as app/main.cpp starts it, ending once its window has
// been drawn for the first time: what start-up costs a user.
//   startup_probe [ORDNER | DATEI.wildrix]
// With WILDRIX_PAINTED_FD set, it writes a byte to that descriptor once its
// window has been drawn.
#include "app/catalogue_source.h"
#include "first_paint.h"
#include "platform/application.h"
#include "window/wildrix_form.h"

#include <cstdlib>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::unique_ptr<TQuizFile> quizFile;
    if (argc > 1)
        EnterCatalogue(argv[1], quizFile);
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    QuitAfterFirstPaint(fWildrix->Window());
    const int status = Application.Run();
    // Told before the window and the quiz file are taken down, for
    // a benchmark that times the way to the window alone.
    if (const char* fd = std::getenv("WILDRIX_PAINTED_FD"))
        (void)!write(std::atoi(fd), "p", 1);
    return status;
}
