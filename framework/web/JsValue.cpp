/*
 * Implements JsValue over C functions written in JavaScript, with each value an integer handle
 * into a table on that side. Functions that yield a value return a handle, which TakeOwnership
 * wraps so that the destructor releases it. Copies share the handle and raise its count; handles
 * below firstCounted are constants and skip the counting.
 */
#include "JsValue.h"

// JsValues.js
extern "C" {
void halvex_js_acquire(int handle);
void halvex_js_release(int handle);
int halvex_js_string(const char* bytes, std::size_t size);
int halvex_js_number(double value);
int halvex_js_object();
int halvex_js_array();
int halvex_js_global(const char* name);
int halvex_js_module_property(const char* name);
int halvex_js_bytes(const void* data, std::size_t size);
int halvex_js_get(int handle, const char* key);
int halvex_js_get_index(int handle, int index);
void halvex_js_set(int handle, const char* key, int value);
int halvex_js_invoke(int handle, int how, const char* method, const int* arguments, std::size_t count);
int halvex_js_truthy(int handle);
int halvex_js_strictly_equal(int first, int second);
double halvex_js_as_number(int handle);
std::size_t halvex_js_encode(int handle);
void halvex_js_take_encoded(char* destination);
}

namespace fw {

// The text must not be null; its length is counted up to the closing NUL, which stays out of the
// string.
JsValue::JsValue(const char* text) : handle_(halvex_js_string(text, std::char_traits<char>::length(text))) {}

JsValue::JsValue(const std::string& text) : handle_(halvex_js_string(text.data(), text.size())) {}

JsValue::JsValue(bool value) : handle_(value ? trueHandle : falseHandle) {}

JsValue::JsValue(int value) : handle_(halvex_js_number(value)) {}

JsValue::JsValue(const JsValue& other) : handle_(other.handle_)
{
    if (handle_ >= firstCounted)
        halvex_js_acquire(handle_);
}

// The parameter is already a copy or a moved value. The swap leaves the old handle in it, to be
// released when the parameter is destroyed.
JsValue& JsValue::operator=(JsValue other) noexcept
{
    std::swap(handle_, other.handle_);
    return *this;
}

JsValue::~JsValue()
{
    if (handle_ >= firstCounted)
        halvex_js_release(handle_);
}

JsValue JsValue::Object()
{
    return TakeOwnership(halvex_js_object());
}

JsValue JsValue::Array()
{
    return TakeOwnership(halvex_js_array());
}

JsValue JsValue::Global(const char* name)
{
    return TakeOwnership(halvex_js_global(name));
}

JsValue JsValue::ModuleProperty(const char* name)
{
    return TakeOwnership(halvex_js_module_property(name));
}

JsValue JsValue::Bytes(const void* data, std::size_t size)
{
    return TakeOwnership(halvex_js_bytes(data, size));
}

// Raises no count: the new value takes over the one the handle came with. Wrapping the same
// counted handle twice would release it twice.
JsValue JsValue::TakeOwnership(Handle handle)
{
    JsValue value;
    value.handle_ = handle;
    return value;
}

JsValue JsValue::operator[](const char* key) const
{
    return TakeOwnership(halvex_js_get(handle_, key));
}

JsValue JsValue::operator[](int index) const
{
    return TakeOwnership(halvex_js_get_index(handle_, index));
}

void JsValue::SetProperty(const char* key, const JsValue& value) const
{
    halvex_js_set(handle_, key, value.handle_);
}

// The argument handles are only lent for the call and stay owned by the caller's values. The enum
// crosses as 0 for a method and 1 for a plain function, whose method name is null.
JsValue JsValue::InvokeWith(Invocation how, const char* method, const Handle* arguments, std::size_t count) const
{
    return TakeOwnership(halvex_js_invoke(handle_, static_cast<int>(how), method, arguments, count));
}

bool JsValue::StrictlyEquals(const JsValue& other) const
{
    return halvex_js_strictly_equal(handle_, other.handle_) != 0;
}

template <>
bool JsValue::As<bool>() const
{
    return halvex_js_truthy(handle_) != 0;
}

template <>
double JsValue::As<double>() const
{
    return halvex_js_as_number(handle_);
}

template <>
int JsValue::As<int>() const
{
    // Cuts off the fraction, so 2.9 gives 2 and -2.9 gives -2. The number must fit in an int: the
    // cast is undefined for NaN or larger values.
    return static_cast<int>(halvex_js_as_number(handle_));
}

template <>
std::size_t JsValue::As<std::size_t>() const
{
    return static_cast<std::size_t>(halvex_js_as_number(handle_));
}

template <>
std::string JsValue::As<std::string>() const
{
    // The first call returns the length in bytes, which sizes the string; the second fills it. The
    // second takes no handle, so no other encoding may come between them.
    std::string text(halvex_js_encode(handle_), '\0');
    halvex_js_take_encoded(text.data());
    return text;
}

}  // namespace fw
