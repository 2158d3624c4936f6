#include "Application.h"
#include "MainForm.h"

int main()
{
    fw::Application->Initialize();
    fw::Application->SetTitle("Halvex");
    fw::Application->CreateForm(Form1);
    return fw::Application->Run();
}
