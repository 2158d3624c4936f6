#pragma once

#include "Controls.h"
#include "Forms.h"
#include "XPManifest.h"

#include <array>
#include <cstdint>
#include <string>

// The main window: converts an order identifier to its order string and back.
class TForm1 : public fw::TForm {
public:
    TForm1();

    fw::TEdit EditBox{*this};
    fw::TButton ConvertBTN{*this};
    fw::TButton AboutBTN{*this};
    fw::TButton CopyBTN{*this};
    fw::TXPManifest XPManifest1{*this};

    // The order table, entries 1 to OrderCount; element 0 is unused. An entry
    // whose identifier has no string representation holds "-".
    static constexpr int OrderCount = 364;
    std::array<std::int32_t, OrderCount + 1> OrderIds{};
    std::array<std::string, OrderCount + 1> OrderStrs;

    // The table scans, from entry 1, stopping at the first match: the string
    // of an identifier ("-" for none), and an order string's identifier as
    // decimal text; "" when the table has no such entry.
    std::string StringOfId(std::int32_t id) const;
    std::string IdOfString(const std::string& str) const;

    void FormCreate(fw::TObject* Sender);
    void ConvertBTNClick(fw::TObject* Sender);
    void Id2Str(const std::string& Text);
    void Str2Id(const std::string& Text);
    void CopyBTNClick(fw::TObject* Sender);
    void AboutBTNClick(fw::TObject* Sender);
};

extern TForm1* Form1;
