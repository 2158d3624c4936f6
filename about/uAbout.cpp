#include "uAbout.h"

#include "Application.h"
#include "BuildSettings.h"
#include "Shell.h"

using namespace fw;

TfrmAbout* frmAbout = nullptr;

namespace {

const TFont Tahoma13 = {.Name = "Tahoma", .Height = 13};
const TFont Link13 = {.Name = "Tahoma", .Height = 13, .Color = TColor::Blue, .Underline = true};

}  // namespace

TfrmAbout::TfrmAbout()
{
    SetCaption("About");
    SetClientSize(294, 143);
    SetBorderStyle(TBorderStyle::ToolWindow);
    SetPosition(TPosition::ScreenCenter);
    SetColor(TColor::BtnFace);
    SetFont({.Name = "Tahoma", .Height = 11});
    SetIcon("halvex-about");

    Label2.SetBounds(72, 16, 144, 23);
    Label2.SetCaption("About Halvex");
    Label2.SetFont({.Name = "Tahoma", .Height = 19});
    Label2.SetTransparent(true);

    Label3.SetBounds(24, 40, 109, 16);
    Label3.SetCaption("Halvex team ( ");
    Label3.SetFont(Tahoma13);
    Label3.SetTransparent(true);

    Label1.SetBounds(128, 40, 123, 16);
    Label1.SetCaption(std::string(" ") + settings::MailAddress);
    Label1.SetFont(Link13);
    Label1.OnClick = MethodOf(this, &TfrmAbout::Label1Click);

    Label6.SetBounds(256, 40, 5, 16);
    Label6.SetCaption(")");
    Label6.SetFont(Tahoma13);

    Label4.SetBounds(56, 56, 183, 13);
    Label4.SetCaption("Thanks to all map makers.");
    Label4.SetFont({.Name = "Tahoma", .Height = 11});
    Label4.SetTransparent(true);

    Label5.SetBounds(40, 72, 217, 19);
    Label5.SetCaption(settings::WebAddress);
    Label5.SetFont({.Name = "Tahoma", .Height = 16, .Color = TColor::Blue, .Underline = true});
    Label5.SetTransparent(true);
    Label5.OnClick = MethodOf(this, &TfrmAbout::Label5Click);

    CloseBTN.SetBounds(40, 112, 217, 25);
    CloseBTN.SetCaption("Close");
    CloseBTN.SetTabOrder(0);
    CloseBTN.SetCancel(true);
    CloseBTN.OnClick = MethodOf(this, &TfrmAbout::CloseBTNClick);
}

int TfrmAbout::ExecuteFile(const std::string& FileName, const std::string& Params, const std::string& DefaultDir,
                           int ShowCmd)
{
    return ShellExecuteFile(Application->MainForm(), FileName, Params, DefaultDir, ShowCmd);
}

void TfrmAbout::CloseBTNClick(TObject*)
{
    Close();
}

// A link that cannot be opened is not reported: the window simply stays.
void TfrmAbout::Label5Click(TObject*)
{
    ExecuteFile(settings::WebAddress, "", "", ShowNormal);
}

void TfrmAbout::Label1Click(TObject*)
{
    ExecuteFile(std::string("mailto:") + settings::MailAddress, "", "", ShowNormal);
}
