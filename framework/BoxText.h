#pragma once

#include <string>

namespace fw {

// The error box's text: the message, with a period appended when its last byte
// sorts after "." in byte order.
std::string ErrorBoxText(const std::string& message);

// What a box displays of its text: all of it, or for a text longer than a
// screen could hold, its beginning and its end around an ellipsis. Laying out a
// megabyte of quoted input would freeze the box for seconds and show nothing
// more. UTF-8 sequences are never cut.
std::string BoxDisplayText(const std::string& text);

}  // namespace fw
