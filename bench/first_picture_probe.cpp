// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz exactly as app/main.cpp starts it, its first question asked as
// soon as the window is there, ending once the question's picture has been
// drawn: what a user waits for before playing.
//   first_picture_probe [ORDNER | DATEI.wildrix]
// With WILDRIX_PAINTED_FD set, it writes to that descriptor, once the
// picture has been drawn, the bytes the process has read and written by
// then ("rchar wchar", from /proc/self/io).
#include "app/catalogue_source.h"
#include "first_paint.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/image.h"
#include "window/wildrix_form.h"

#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string ReadAndWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key, rchar, wchar;
    while (io >> key) {
        if (key == "rchar:")
            io >> rchar;
        else if (key == "wchar:")
            io >> wchar;
    }
    return rchar + " " + wchar + "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<TQuizFile> quizFile;
    if (argc > 1)
        EnterCatalogue(argv[1], quizFile);
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    QTimer::singleShot(0, [] {
        fWildrix->btStart->Click();
        if (!fWildrix->imAnimal->HasPicture())
            std::_Exit(3);
        QuitAfterFirstPaint(fWildrix->imAnimal->Widget());
        fWildrix->imAnimal->Widget()->update();
    });
    const int status = Application.Run();
    if (const char* fd = std::getenv("WILDRIX_PAINTED_FD")) {
        const std::string report = ReadAndWritten();
        (void)!write(std::atoi(fd), report.data(), report.size());
    }
    return status;
}
