// The standard library reports its own errors (a string or vector past its
// largest size, a position past the end) through these functions. libstdc++'s
// versions live in one object file that throws std::length_error and its
// kin, and with them links a second, reference-counted std::string and every
// exception class: a third of the program. Defined here, they are the ones
// linked: the errors that carry a text become the framework's error with the
// same text, which the dispatch point shows in the error box as it shows any
// std::exception; the others throw what the library throws.

#include "../Exception.h"

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

namespace {

// libstdc++ formats these messages with %s, %zu and %% only.
std::string Format(const char* format, va_list arguments)
{
    std::string text;
    for (const char* c = format; *c; ++c) {
        if (*c != '%') {
            text += *c;
        } else if (c[1] == 's') {
            text += va_arg(arguments, const char*);
            ++c;
        } else if (c[1] == 'z' && c[2] == 'u') {
            text += std::to_string(va_arg(arguments, std::size_t));
            c += 2;
        } else if (c[1] == '%') {
            text += '%';
            ++c;
        } else {
            text += *c;
        }
    }
    return text;
}

}  // namespace

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char* what) { throw fw::Exception(what); }
void __throw_domain_error(const char* what) { throw fw::Exception(what); }
void __throw_invalid_argument(const char* what) { throw fw::Exception(what); }
void __throw_length_error(const char* what) { throw fw::Exception(what); }
void __throw_out_of_range(const char* what) { throw fw::Exception(what); }
void __throw_runtime_error(const char* what) { throw fw::Exception(what); }
void __throw_range_error(const char* what) { throw fw::Exception(what); }
void __throw_overflow_error(const char* what) { throw fw::Exception(what); }
void __throw_underflow_error(const char* what) { throw fw::Exception(what); }

void __throw_out_of_range_fmt(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = Format(format, arguments);
    va_end(arguments);
    throw fw::Exception(std::move(text));
}

}  // namespace std
