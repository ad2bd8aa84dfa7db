#include "platform/application.h"
#include "window/wildrix_form.h"

int main(int argc, char** argv)
{
    TApplication Application(argc, argv);
    Application.CreateForm(fWildrix);
    return Application.Run();
}
