#pragma once

#include <string>

namespace fw {

// The information box: modal, centred on the screen, captioned with the
// application title, no icon and one "OK" button. Returns once it is dismissed.
void ShowMessage(const std::string& text);

}  // namespace fw
