// A form of the tests' own, so that the class library is tested without the
// program: one component of each class, every event bound to a handler that
// records who fired it and then does what the test asks.
#pragma once

#include "Classes.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

class TTestForm : public TForm
{
    FORM_CLASS
    PUBLISHED_FIELD(TFileListBox, Files)
    PUBLISHED_FIELD(TDirectoryListBox, Folders)
    PUBLISHED_FIELD(TDriveComboBox, DriveBox)
    PUBLISHED_FIELD(TButton, Button)

__published:
    void FoldersChange(TObject* Sender);
    void DriveBoxChange(TObject* Sender);
    void ButtonClick(TObject* Sender);

public:
    explicit TTestForm(TComponent* Owner);

    // The names of the components whose events reached a handler, in order.
    std::vector<std::string> fired;
    // What every handler does once it has recorded its sender.
    std::function<void()> reaction;

private:
    void Handle(TObject* sender);
};
