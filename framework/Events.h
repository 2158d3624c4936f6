#pragma once

#include <functional>

namespace fw {

// Base of everything that can send an event.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Binds a handler method of a form, the way a form designer wires its events.
template <class T>
TNotifyEvent MethodOf(T* object, void (T::*method)(TObject*))
{
    return [object, method](TObject* sender) { (object->*method)(sender); };
}

}  // namespace fw
