#pragma once

// A message body read as JSON, within bounds: the tree the parser builds
// costs many times the text of a deeply nested or long array, so a body is
// refused as soon as it goes beyond what any real message holds.

#include "JsonRpc.h"
#include "MessageBody.h"

#include <string>

namespace lsp {

struct ParsedBody {
    Json json;        // discarded when the body was refused
    int error = 0;    // rpc::ParseError or rpc::InvalidRequest, 0 when read
    std::string why;
};

// Parses the body, which may give its buffer to the document's text.
ParsedBody ParseBody(MessageBody& body);

}  // namespace lsp
