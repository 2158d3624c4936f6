// Feeds any text to the main window's Convert, through ConvertBTNClick itself
// (on the windowless framework), and checks what must hold of every outcome.

#include "Application.h"
#include "BoxText.h"
#include "MainForm.h"
#include "TextFunctions.h"
#include "headless/HeadlessBackend.h"
#include "uAbout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace {

struct Outcome {
    std::string text;  // what the box holds afterwards
    std::optional<fw::ShownBox> box;
};

[[noreturn]] void Fail(const char* what, const std::string& input)
{
    std::fprintf(stderr, "%s, for the input of %zu bytes: \"%.200s\"\n", what, input.size(), input.c_str());
    std::abort();
}

Outcome Convert(const std::string& input)
{
    Form1->EditBox.SetText(input);
    // As a click does: an error escaping the handler goes to the error box.
    fw::Application->Dispatch(fw::MethodOf(Form1, &TForm1::ConvertBTNClick), &Form1->ConvertBTN);
    std::vector<fw::ShownBox> boxes = fw::TakeShownBoxes();
    if (boxes.size() > 1)
        Fail("more than one box", input);
    return {Form1->EditBox.Text(), boxes.empty() ? std::nullopt : std::optional{boxes.front()}};
}

// An independent reading of the identifier forms, in 64-bit arithmetic:
// decimal up to 2^31 - 1, or "0x" and hexadecimal digits up to 2^32 - 1.
std::optional<std::int32_t> ExpectedValue(const std::string& text)
{
    const bool hex = text.size() >= 2 && text[0] == '0' && text[1] == 'x';
    const std::size_t start = hex ? 2 : 0;
    if (text.size() == start)
        return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > (hex ? 0xFFFFFFFFll : 0x7FFFFFFFll))
            return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The table's string for an identifier: "" when it has none, "-" for no string.
std::string TableStringOf(std::int32_t id)
{
    for (int k = 1; k <= TForm1::OrderCount; ++k) {
        if (Form1->OrderIds[k] == id)
            return Form1->OrderStrs[k];
    }
    return "";
}

const std::set<std::string> Reports = {
    "Please write the order you want to convert.", "Invalid input.", "Order Id does not exist.",
    "Order Id has no string representation.", "Order String does not exist."};

void Check(const std::string& input)
{
    const std::string lowered = fw::LowerCase(input);
    const Outcome outcome = Convert(input);

    if (outcome.box) {
        if (outcome.text != input)
            Fail("a report changed the box's text", input);
        if (outcome.box->error) {
            if (outcome.box->text != "'" + lowered + "' is not a valid integer value.")
                Fail("an error box with another text", input);
            if (lowered.empty() || lowered[0] < '0' || lowered[0] > '9' || ExpectedValue(lowered))
                Fail("the conversion error for text that is no failed number", input);
        } else if (!Reports.contains(outcome.box->text)) {
            Fail("an information box with a text of its own", input);
        } else if (outcome.box->text.starts_with("Order Id")) {
            const std::optional<std::int32_t> value = ExpectedValue(lowered);
            if (!value)
                Fail("an identifier report for text that is no valid number", input);
            const bool marker = outcome.box->text == "Order Id has no string representation.";
            if (TableStringOf(*value) != (marker ? "-" : ""))
                Fail("an identifier report that the table contradicts", input);
        }
        return;
    }

    // Converted: converting back must give the same order.
    if (outcome.text.empty() || outcome.text == input)
        Fail("no report, yet nothing converted", input);
    const Outcome back = Convert(outcome.text);
    if (back.box)
        Fail("the converted text does not convert back", input);
    if (lowered[0] >= 'a' && lowered[0] <= 'z') {
        if (back.text != lowered)
            Fail("a string converts back to another string", input);
    } else {
        const std::optional<std::int32_t> value = ExpectedValue(lowered);
        if (!value)
            Fail("text that is no valid number converted", input);
        if (outcome.text != TableStringOf(*value))
            Fail("an identifier converted to a string that the table does not give it", input);
        if (back.text != fw::IntToStr(*value))
            Fail("an identifier converts back to another identifier", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        fw::Application->Initialize();
        fw::Application->SetTitle("Halvex");
        fw::Application->CreateForm(Form1);
        fw::Application->CreateForm(frmAbout);
        return true;
    }();
    (void)started;
    Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
