#include "Application.h"
#include "MainForm.h"
#include "uAbout.h"

int main()
{
    fw::Application->Initialize();
    fw::Application->SetTitle("Halvex");
    fw::Application->CreateForm(Form1);
    fw::Application->CreateForm(frmAbout);
    return fw::Application->Run();
}
