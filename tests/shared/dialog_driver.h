// The program's dialog as a test meets it on either platform: started in a
// folder of a small tree of its own, acted on through the platform's own
// path from input to handler, and looked at as the user sees it. Each
// platform's tests give one (MakeDialogDriver), so that the cases of
// dialog_cases.cpp run on both.
#pragma once

#include "Unit1.h"
#include "dialog_tree.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a message box showed.
struct Shown
{
    std::string text, title;
};

// Where the tree is: on the host's disk, or on a described machine.
enum class DialogMachine { Host, Described };

class DialogDriver
{
public:
    virtual ~DialogDriver() = default;

    // The tree, made before each case (dialog_tree.h).
    virtual DialogTree& Tree() = 0;
    // Starts the program, as "win98cd", with the folder as the current one.
    virtual TForm1& Start(const std::string& folder) = 0;

    std::string FolderPath(const std::string& folder) { return Tree().FolderPath(folder); }
    void AddFile(const std::string& file) { Tree().AddFile(file); }
    void MakeFolder(const std::string& folder) { Tree().MakeFolder(folder); }
    void Remove(const std::string& fileOrFolder) { Tree().Remove(fileOrFolder); }
    void Rename(const std::string& from, const std::string& to) { Tree().Rename(from, to); }
    std::string MissingFolderMessage() { return Tree().MissingFolderMessage(); }

    // Puts a folder where the record goes, so that writing it fails, or
    // takes it away again.
    virtual void BlockRecord(bool blocked) = 0;
    // The value of "path" in section "Win98CD" of the record, or none when
    // there is no record.
    virtual std::optional<std::string> RecordedPath() const = 0;

    // A click, a double-click, or Enter on a row of the directory list, and
    // a click on a button, each with the message box it brought up, if any,
    // answered with OK. None of them may end the process.
    virtual std::optional<Shown> Click(const std::string& row) = 0;
    virtual std::optional<Shown> DoubleClick(const std::string& row) = 0;
    virtual std::optional<Shown> PressEnterOn(const std::string& row) = 0;
    virtual std::optional<Shown> Click(TButton* button) = 0;

    // The rows the file list shows, and the highlighted row of the
    // directory list, as the user sees them.
    virtual std::vector<std::string> FileRows() const = 0;
    virtual std::string HighlightedFolder() const = 0;
    // Whether the dialog is still up.
    virtual bool Shows() const = 0;
};

std::unique_ptr<DialogDriver> MakeDialogDriver(DialogMachine machine);
