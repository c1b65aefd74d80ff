//---------------------------------------------------------------------------
#include "Forms.h"
#include "Unit1.h"
#include "entry.h"

// The form must exist before Run. An Exception from any of the three calls is shown, and the
// status is still 0.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->CreateForm(&Form1);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
