#include "Application.h"

#include "Exception.h"

namespace fw {

TApplication* const Application = new TApplication;

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm& created = *form;
    forms_.push_back(std::move(form));
    Dispatch(created.OnCreate, &created);
}

void TApplication::Dispatch(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const Exception& error) {
        ShowException(error.Message());
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
}

}  // namespace fw
