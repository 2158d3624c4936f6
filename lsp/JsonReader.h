#pragma once

// Reads a message body as JSON, giving a json_sax handler the events that
// nlohmann's parser gives, in the same order, and taking the same texts as
// JSON (a byte-order mark first, strings of valid UTF-8 only, anything after
// a NUL byte that follows the value ignored). Strings are
// read eight bytes at a time, and the first long one is unescaped where it
// lies, in the body's buffer, which becomes that string: a document sent
// whole goes from the frame to its storage without being copied again. The
// body's verbatim string, where it marks one, is taken as it stands.

#include "JsonRpc.h"
#include "MessageBody.h"

namespace lsp {

// False where the handler stopped, or where the body is no JSON, which the
// handler's parse_error was told. The body may be left empty.
bool ReadJson(MessageBody& body, nlohmann::json_sax<Json>& handler);

}  // namespace lsp
