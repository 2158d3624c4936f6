#pragma once

#include <string>

namespace fw {

// The error box's text: the message, with a period appended when its last byte
// sorts after "." in byte order.
std::string ErrorBoxText(const std::string& message);

// What a box displays of its text. A text longer than a screen could hold
// keeps its beginning and its end around an ellipsis: laying out a megabyte of
// quoted input would freeze the box for seconds and show nothing more. A run of
// more characters without a space than a box line holds is broken into lines,
// which message boxes do not do on their own. Short texts of ordinary words
// are shown as they are; UTF-8 sequences are never cut.
std::string BoxDisplayText(const std::string& text);

}  // namespace fw
