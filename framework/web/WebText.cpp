#include "WebBackend.h"

namespace fw {

// The browser's encoders do the replacing: TextDecoder for bytes that are no
// UTF-8, TextEncoder for lone surrogates.
val ToDom(const std::string& text)
{
    static val decoder = val::global("TextDecoder").new_();
    return decoder.call<val>("decode", emscripten::typed_memory_view(text.size(), text.data()));
}

std::string FromDom(const val& text)
{
    static val encoder = val::global("TextEncoder").new_();
    val bytes = encoder.call<val>("encode", text);
    std::string result(bytes["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(result.size(), result.data())).call<void>("set", bytes);
    return result;
}

}  // namespace fw
