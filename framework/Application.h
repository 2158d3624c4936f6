#pragma once

#include "Events.h"
#include "Forms.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

// The one application object: brings up the toolkit, owns every form, runs the
// message loop and shows the error box for errors that escape event handlers.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Brings up the toolkit. Without a display to show windows on, it says so
    // on standard error and ends the process with a failure status.
    void Initialize();

    // Caption of every information box and error box.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Creates a form owned by the application; the first one created is the
    // main form. reference is set before the form's OnCreate runs.
    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main form and runs the message loop until the main form is
    // closed; then destroys the forms and the toolkit. Returns the exit status.
    int Run();

    // The one way the backends call event handlers: an error escaping the
    // handler is shown in the error box and the application goes on.
    void Dispatch(const TNotifyEvent& handler, TObject* sender);

    // The error box: stop icon, one "OK" button, text from ErrorBoxText.
    void ShowException(const std::string& message);

    struct Impl;

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::string title_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<TForm>> forms_;  // after impl_: destroyed before the toolkit
};

// Lives until the process ends, so that it outlasts every form.
extern TApplication* const Application;

}  // namespace fw
