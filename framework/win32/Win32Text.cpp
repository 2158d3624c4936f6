/*
 * Converts between the program's UTF-8 and Windows' UTF-16. Both directions call the API twice,
 * first to measure and then to fill a buffer of exactly that size.
 */
#include "Win32Backend.h"

#include <limits>

namespace fw {

std::wstring Widen(const std::string& text)
{
    // The API fails on a length of 0, so empty text returns early.
    if (text.empty())
        return {};
    // The API counts in int; longer text is cut at that limit.
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    // Without MB_ERR_INVALID_CHARS, bytes that are not UTF-8 become U+FFFD.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const wchar_t* text, std::size_t length)
{
    if (length == 0)
        return {};
    const int size = static_cast<int>(std::min<std::size_t>(length, std::numeric_limits<int>::max()));
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::string WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // The extra character is for the terminator, which copied leaves out.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    return Narrow(text.data(), static_cast<std::size_t>(copied));
}

}  // namespace fw
