#include "MainForm.h"

#include "Dialogs.h"
#include "TextFunctions.h"
#include "uAbout.h"

using namespace fw;

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    SetCaption("Halvex");
    SetClientSize(271, 69);
    SetBorderStyle(TBorderStyle::Single);
    SetBorderIcons({.SystemMenu = true, .Minimize = true, .Maximize = false});
    SetPosition(TPosition::ScreenCenter);
    SetColor(TColor::BtnFace);
    SetFont({.Name = "Tahoma", .Height = 11});
    SetIcon("halvex-window");
    OnCreate = MethodOf(this, &TForm1::FormCreate);

    EditBox.SetBounds(8, 8, 169, 21);
    EditBox.SetTabOrder(0);
    EditBox.SetAccessibleName("Order identifier or string");

    ConvertBTN.SetBounds(184, 8, 81, 25);
    ConvertBTN.SetCaption("Convert");
    ConvertBTN.SetDefault(true);
    ConvertBTN.SetTabOrder(1);
    ConvertBTN.OnClick = MethodOf(this, &TForm1::ConvertBTNClick);

    CopyBTN.SetBounds(8, 40, 169, 25);
    CopyBTN.SetCaption("Copy To Clipboard");
    CopyBTN.SetTabOrder(2);
    CopyBTN.OnClick = MethodOf(this, &TForm1::CopyBTNClick);

    AboutBTN.SetBounds(184, 40, 81, 25);
    AboutBTN.SetCaption("About");
    AboutBTN.SetTabOrder(3);
    AboutBTN.OnClick = MethodOf(this, &TForm1::AboutBTNClick);
}

void TForm1::ConvertBTNClick(TObject*)
{
    const std::string text = LowerCase(EditBox.Text());
    if (text.empty())
        ShowMessage("Please write the order you want to convert.");
    else if (text[0] >= '0' && text[0] <= '9')
        Id2Str(text);
    else if (text[0] >= 'a' && text[0] <= 'z')
        Str2Id(text);
    else
        ShowMessage("Invalid input.");
    EditBox.SetFocus();
    EditBox.SelectAll();
}

std::string TForm1::StringOfId(std::int32_t id) const
{
    for (int k = 1; k <= OrderCount; ++k) {
        if (OrderIds[k] == id)
            return OrderStrs[k];
    }
    return "";
}

std::string TForm1::IdOfString(const std::string& str) const
{
    for (int k = 1; k <= OrderCount; ++k) {
        if (OrderStrs[k] == str)
            return IntToStr(OrderIds[k]);
    }
    return "";
}

void TForm1::Id2Str(const std::string& Text)
{
    // A conversion error leaves this handler and ConvertBTNClick at once.
    const std::string result = StringOfId(StrToInt(Text));
    if (result.empty())
        ShowMessage("Order Id does not exist.");
    else if (result == "-")
        ShowMessage("Order Id has no string representation.");
    else
        EditBox.SetText(result);
}

void TForm1::Str2Id(const std::string& Text)
{
    const std::string result = IdOfString(Text);
    if (result.empty())
        ShowMessage("Order String does not exist.");
    else
        EditBox.SetText(result);
}

void TForm1::CopyBTNClick(TObject*)
{
    const std::string text = EditBox.Text();
    // Select all first, so that a partial selection still copies the whole order.
    if (!text.empty())
        EditBox.SelectAll();
    EditBox.CopyToClipboard();
    if (text.empty())
        ShowMessage("No order to copy.");
}

void TForm1::AboutBTNClick(TObject*)
{
    frmAbout->ShowModal();
}
