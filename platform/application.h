// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QApplication;
class TForm;

// The application object and its event loop.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();

    // Creates the main window, points `reference` at it before its creation
    // handler runs, then shows it.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        reference = new TFormClass();
        mainForm_.reset(reference);
        reference->DoCreate();
        reference->Show();
    }

    int Run();  // until the main window is closed

private:
    struct TFormDeleter {
        void operator()(TForm* form) const;
    };
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TForm, TFormDeleter> mainForm_;
};
