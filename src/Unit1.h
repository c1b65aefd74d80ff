//---------------------------------------------------------------------------
// The dialog that asks for the Windows 98 CD and records where it is.
#pragma once

#include "Classes.h"
#include "Controls.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"

// A new drive goes to the directory list, and a new directory from there to the file list. Button1
// depends on that chain: it records the folder only when the file list holds exactly one item.
class TForm1 : public TForm
{
    FORM_CLASS
    PUBLISHED_FIELD(TFileListBox, FileListBox1)
    PUBLISHED_FIELD(TDirectoryListBox, DirectoryListBox1)
    PUBLISHED_FIELD(TDriveComboBox, DriveComboBox1)
    PUBLISHED_FIELD(TButton, Button1)
    PUBLISHED_FIELD(TButton, Button2)

__published:
    void DirectoryListBox1Change(TObject* Sender);
    void DriveComboBox1Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);

public:
    explicit TForm1(TComponent* Owner);
};

// Null until it is set; WinMain hands its address to CreateForm.
extern TForm1* Form1;
