#include "Probe.h"

#include "Application.h"
#include "MainForm.h"
#include "uAbout.h"

#include <gtest/gtest.h>

bool editFocusedAtStart = false;

// One application with its two windows for the whole run, as in the program.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    fw::Application->Initialize();
    fw::Application->SetTitle("Halvex");
    fw::Application->CreateForm(Form1);
    fw::Application->CreateForm(frmAbout);
    probe::ShowAndActivate(*Form1);
    editFocusedAtStart = probe::HasFocus(Form1->EditBox);
    return RUN_ALL_TESTS();
}
