#pragma once

// A framework with no windows at all, for driving the forms' handlers at full
// speed: the fuzzer and the micro-benchmarks. Boxes are recorded, not shown.

#include "../Controls.h"
#include "../Forms.h"

#include <string>
#include <vector>

namespace fw {

struct TForm::Impl {};

struct TControl::Impl {
    explicit Impl(TForm& form) : owner(form) {}

    TForm& owner;
    std::string text;  // an edit's text
};

struct BackendAccess {
    static TControl::Impl& Of(const TControl& control) { return *control.impl_; }
};

struct ShownBox {
    bool error = false;  // the error box; otherwise the information box
    std::string text;
};

// Every box shown since the last call, oldest first; the record is emptied.
std::vector<ShownBox> TakeShownBoxes();

}  // namespace fw
