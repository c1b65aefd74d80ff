// The dialog on the system's own controls, for the shared cases and the
// Windows ones: its own application object, tree and record.
#pragma once

#include "answer_message.h"
#include "dialog_driver.h"
#include "windows_folder.h"

class Win32DialogDriver : public DialogDriver
{
public:
    explicit Win32DialogDriver(DialogMachine machine = DialogMachine::Host);
    ~Win32DialogDriver() override;

    DialogTree& Tree() override { return *tree_; }
    TForm1& Start(const std::string& folder) override;
    // Starts the program in any folder, named as the system names it, on
    // the system's drives.
    TForm1& StartIn(const std::string& nativeFolder);

    void BlockRecord(bool blocked) override;
    std::optional<std::string> RecordedPath() const override;

    std::optional<Shown> Click(const std::string& row) override;
    std::optional<Shown> DoubleClick(const std::string& row) override;
    std::optional<Shown> PressEnterOn(const std::string& row) override;
    std::optional<Shown> Click(TButton* button) override;

    std::vector<std::string> FileRows() const override;
    std::string HighlightedFolder() const override;
    bool Shows() const override;

    // The native path of a file or folder of the tree on the host.
    std::string Native(const std::string& relative) const;
    // Runs work and answers the box it brings up with OK.
    std::optional<MessageShown> Answer(const std::function<void()>& work) { return AnswerMessage(work); }
    TForm1& form() const { return *form_; }
    // Where the record goes: the Windows directory's 98CD.ini.
    std::string Record() const { return WindowsDirectory() + "\\98CD.ini"; }

private:
    std::optional<Shown> Mouse(const std::string& row, bool twice);
    TForm1& Launch(Machine* machine);

    TempFolder folder_;
    std::unique_ptr<DialogTree> tree_;
    DescribedDialogTree* described_ = nullptr;  // the tree, when it is one
    TApplication* savedApplication_;
    std::unique_ptr<TApplication> application_;
    TForm1* form_ = nullptr;
};
