#pragma once

#include "Controls.h"
#include "Forms.h"

#include <string>

// The About window: names the program and its maker, with a web link and a
// mail link.
class TfrmAbout : public fw::TForm {
public:
    TfrmAbout();

    fw::TLabel Label2{*this};
    fw::TLabel Label3{*this};
    fw::TLabel Label4{*this};
    fw::TLabel Label5{*this};
    fw::TLabel Label1{*this};
    fw::TLabel Label6{*this};
    fw::TButton CloseBTN{*this};

    // Hands FileName to the desktop shell; returns the shell's result, which
    // is above 32 when it was handed over.
    int ExecuteFile(const std::string& FileName, const std::string& Params, const std::string& DefaultDir,
                    int ShowCmd);
    void CloseBTNClick(fw::TObject* Sender);
    void Label5Click(fw::TObject* Sender);
    void Label1Click(fw::TObject* Sender);
};

extern TfrmAbout* frmAbout;
