#pragma once

// A JS value held by the program: a counted handle into JsValues.js's table.
// It does the little that the backend and the page's exports ask of JS
// values (globals, properties, method calls, strings, numbers, byte views),
// with no type registry to set up at start and no generic invoker per call:
// what a general binding layer costs the page's start-up.
//
// Text is UTF-8 in the program and UTF-16 in the DOM, converted here only:
// bytes that are no UTF-8 and lone surrogates become U+FFFD on the way.

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace fw {

class JsValue {
public:
    using Handle = int;

    JsValue() = default;  // undefined
    explicit JsValue(const char* text);
    explicit JsValue(const std::string& text);
    explicit JsValue(bool value);
    explicit JsValue(int value);
    JsValue(const JsValue& other);
    JsValue(JsValue&& other) noexcept : handle_(std::exchange(other.handle_, undefinedHandle)) {}
    JsValue& operator=(JsValue other) noexcept;
    ~JsValue();

    static JsValue Null() { return TakeOwnership(nullHandle); }
    static JsValue Object();
    static JsValue Array();
    static JsValue Global(const char* name);
    static JsValue ModuleProperty(const char* name);  // Module[name]
    // A Uint8Array on the program's memory: valid until the memory grows.
    static JsValue Bytes(const void* data, std::size_t size);
    // Takes a handle that a JS function made for the program.
    static JsValue TakeOwnership(Handle handle);

    Handle AsHandle() const { return handle_; }
    bool IsNull() const { return handle_ == nullHandle; }
    bool IsUndefined() const { return handle_ == undefinedHandle; }
    bool StrictlyEquals(const JsValue& other) const;  // ===

    JsValue operator[](const char* key) const;
    JsValue operator[](int index) const;

    template <typename V>
    void Set(const char* key, V&& value) const
    {
        SetProperty(key, From(std::forward<V>(value)));
    }

    // value.Call<R>("method", arguments...), R void, JsValue, bool, int,
    // double or std::string.
    template <typename R = void, typename... A>
    R Call(const char* method, A&&... arguments) const
    {
        return Result<R>(Invoke(Invocation::Method, method, From(std::forward<A>(arguments))...));
    }

    // value(arguments...): calls the value itself.
    template <typename... A>
    JsValue operator()(A&&... arguments) const
    {
        return Invoke(Invocation::Function, nullptr, From(std::forward<A>(arguments))...);
    }

    template <typename T>
    T As() const;

private:
    // undefined, null, true and false hold their places in JsValues.js's
    // table for good: no JS call counts them.
    static constexpr Handle undefinedHandle = 0;
    static constexpr Handle nullHandle = 1;
    static constexpr Handle trueHandle = 2;
    static constexpr Handle falseHandle = 3;
    static constexpr Handle firstCounted = 4;

    enum class Invocation { Method, Function };

    static JsValue From(const JsValue& value) { return value; }
    static JsValue From(JsValue&& value) { return std::move(value); }
    template <typename T>
    static JsValue From(T&& value)
    {
        return JsValue(std::forward<T>(value));
    }

    template <typename R>
    static R Result(const JsValue& value)
    {
        if constexpr (std::is_void_v<R>)
            return;
        else if constexpr (std::is_same_v<R, JsValue>)
            return value;
        else
            return value.As<R>();
    }

    // The arguments' values live until the call's full expression ends.
    template <typename... V>
    JsValue Invoke(Invocation how, const char* method, const V&... values) const
    {
        const Handle handles[] = {undefinedHandle, values.handle_...};
        return InvokeWith(how, method, handles + 1, sizeof...(V));
    }

    void SetProperty(const char* key, const JsValue& value) const;
    JsValue InvokeWith(Invocation how, const char* method, const Handle* arguments, std::size_t count) const;

    Handle handle_ = undefinedHandle;
};

template <>
bool JsValue::As<bool>() const;
template <>
int JsValue::As<int>() const;
template <>
double JsValue::As<double>() const;
template <>
std::size_t JsValue::As<std::size_t>() const;
template <>
std::string JsValue::As<std::string>() const;

}  // namespace fw
