//---------------------------------------------------------------------------
#include "Unit1.h"

#include "IniFiles.h"
#include "process_exit.h"

TForm1* Form1;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {}

// Keeps the file list on the folder that the directory list has open.
void TForm1::DirectoryListBox1Change(TObject* Sender)
{
    (void)Sender;
    FileListBox1->SetDirectory(DirectoryListBox1->Directory());
}

void TForm1::DriveComboBox1Change(TObject* Sender)
{
    (void)Sender;
    DirectoryListBox1->SetDrive(DriveComboBox1->Drive());
}

// OK: records the open folder, but only while it holds the cabinet.
void TForm1::Button1Click(TObject* Sender)
{
    (void)Sender;
    TIniFile ini("98CD.ini");
    if (FileListBox1->Items->Count() != 1)
        return;
    ini.WriteString("Win98CD", "path", DirectoryListBox1->Directory());
    Halt(0);
}

// Cancel: ends without a record.
void TForm1::Button2Click(TObject* Sender)
{
    (void)Sender;
    Halt(0);
}
