// Feeds any text to the main window's Convert, through ConvertBTNClick itself
// (on the windowless framework), and compares the outcome with a model of its
// own: its own reading of the text and its own copy of the table, taken from
// the test data file, never from the program.

#include "Application.h"
#include "ExpectedOrders.h"
#include "MainForm.h"
#include "headless/HeadlessBackend.h"
#include "uAbout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

struct Outcome {
    std::string text;  // what the box holds afterwards
    std::optional<fw::ShownBox> box;
};

[[noreturn]] void Fail(const char* what, const std::string& input, const std::string& actual,
                       const std::string& expected)
{
    std::fprintf(stderr, "%s, for the input of %zu bytes: \"%.200s\"\n  actual: \"%.200s\"\nexpected: \"%.200s\"\n",
                 what, input.size(), input.c_str(), actual.c_str(), expected.c_str());
    std::abort();
}

Outcome Convert(const std::string& input)
{
    Form1->EditBox.SetText(input);
    // As a click does: an error escaping the handler goes to the error box.
    fw::Application->Dispatch(fw::MethodOf(Form1, &TForm1::ConvertBTNClick), &Form1->ConvertBTN);
    std::vector<fw::ShownBox> boxes = fw::TakeShownBoxes();
    if (boxes.size() > 1)
        Fail("more than one box", input, boxes[1].text, "");
    return {Form1->EditBox.Text(), boxes.empty() ? std::nullopt : std::optional{boxes.front()}};
}

std::string Lowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
    return text;
}

// The identifier forms, in 64-bit arithmetic: decimal up to 2^31 - 1, or "0x"
// and hexadecimal digits up to 2^32 - 1, read as two's complement.
std::optional<std::int32_t> IdentifierValue(const std::string& text)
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
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > (hex ? 0xFFFFFFFFll : 0x7FFFFFFFll))
            return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

struct Table {
    std::map<std::int32_t, std::string> stringOfId;  // "-" for no string
    std::map<std::string, std::int32_t> idOfString;
};

const Table& OwnTable()
{
    static const Table table = [] {
        Table t;
        for (const expected::Order& order : expected::Orders()) {
            t.stringOfId.emplace(order.id, order.str);
            if (order.str != "-")
                t.idOfString.emplace(order.str, order.id);
        }
        return t;
    }();
    return table;
}

// What Convert must do with the input.
Outcome Expected(const std::string& input)
{
    const auto informs = [&input](const char* message) { return Outcome{input, fw::ShownBox{false, message}}; };
    const std::string text = Lowered(input);
    if (text.empty())
        return informs("Please write the order you want to convert.");
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first >= '0' && first <= '9') {
        const std::optional<std::int32_t> value = IdentifierValue(text);
        if (!value)
            return {input, fw::ShownBox{true, "'" + text + "' is not a valid integer value."}};
        const auto entry = OwnTable().stringOfId.find(*value);
        if (entry == OwnTable().stringOfId.end())
            return informs("Order Id does not exist.");
        if (entry->second == "-")
            return informs("Order Id has no string representation.");
        return {entry->second, std::nullopt};
    }
    if (first >= 'a' && first <= 'z') {
        const auto entry = OwnTable().idOfString.find(text);
        if (entry == OwnTable().idOfString.end())
            return informs("Order String does not exist.");
        return {std::to_string(entry->second), std::nullopt};
    }
    return informs("Invalid input.");
}

std::string Described(const std::optional<fw::ShownBox>& box)
{
    if (!box)
        return "no box";
    return (box->error ? "error box: " : "information box: ") + box->text;
}

void Check(const std::string& input)
{
    const Outcome expected = Expected(input);
    const Outcome outcome = Convert(input);
    if (Described(outcome.box) != Described(expected.box))
        Fail("another report", input, Described(outcome.box), Described(expected.box));
    if (outcome.text != expected.text)
        Fail("the box holds another text", input, outcome.text, expected.text);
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
