#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// The most of a text that is shown whole, in bytes: a few lines of a box.
constexpr std::size_t MaxShownBytes = 400;

// A text longer than MaxShownBytes as its first and last half of them around
// an ellipsis, cut between UTF-8 sequences; a shorter text as it is.
std::string Elided(std::string_view text);

// The error box's text: the message, with a period appended when its last byte
// sorts after "." in byte order.
std::string ErrorBoxText(const std::string& message);

// What a box displays of its text. A text longer than a screen could hold is
// Elided: laying out a megabyte of quoted input would freeze the box for
// seconds and show nothing more. A run of
// more characters without a space than a box line holds is broken into lines,
// which message boxes do not do on their own. Short texts of ordinary words
// are shown as they are; UTF-8 sequences are never cut.
std::string BoxDisplayText(const std::string& text);

}  // namespace fw
