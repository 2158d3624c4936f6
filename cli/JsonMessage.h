#pragma once

// A message body read as JSON, within bounds: the tree the parser builds
// costs many times the text of a deeply nested or long array, so a body
// beyond what any real message holds is refused before it is built.

#include "JsonRpc.h"

#include <string>
#include <string_view>

namespace cli {

struct ParsedBody {
    Json json;        // discarded when the body was refused
    int error = 0;    // rpc::ParseError or rpc::InvalidRequest, 0 when read
    std::string why;
};

ParsedBody ParseBody(std::string_view body);

}  // namespace cli
