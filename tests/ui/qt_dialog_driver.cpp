// The dialog on Qt, for the cases shared with Windows.
#include "dialog_driver.h"
#include "dialog_fixture.h"
#include "directory_rows.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The fixture's tree, on the host's disk.
class HostTree : public DialogTree
{
public:
    explicit HostTree(const DialogFixture& fixture) : fixture_(fixture) {}

    std::string FolderPath(const std::string& folder) const override { return fixture_.FolderPathOf(Host(folder)); }

    void AddFile(const std::string& file) override { WriteFile(Host(file), ""); }
    // mkdir makes the last part of the path alone, so the folder above it must be there first.
    void MakeFolder(const std::string& folder) override { mkdir(Host(folder).c_str(), 0755); }
    void Remove(const std::string& fileOrFolder) override { std::filesystem::remove_all(Host(fileOrFolder)); }
    void Rename(const std::string& from, const std::string& to) override
    {
        std::filesystem::rename(Host(from), Host(to));
    }

    std::string MissingFolderMessage() const override { return "I/O error 3."; }

    // The host path of a file or folder of the tree.
    std::string Host(const std::string& relative) const { return fixture_.root() / relative; }

private:
    const DialogFixture& fixture_;
};

// Turns the shared cases' steps into Qt mouse and key events on a form that the fixture starts.
// The machine given at construction settles which tree is filled, and Tree() and Start() both go
// by that.
class QtDialogDriver : public DialogDriver
{
public:
    explicit QtDialogDriver(DialogMachine machine)
    {
        if (machine == DialogMachine::Host)
            host_.emplace(fixture_);
        else
            described_.emplace(FolderNameCase::Exact);
    }

    // The conditional operator finds no common type for the two trees, so one is cast to the base
    // and the other then converts to it.
    DialogTree& Tree() override { return host_ ? static_cast<DialogTree&>(*host_) : *described_; }
    TForm1& Start(const std::string& folder) override
    {
        // Clicks, keys and list readings go through form_, so Start() must come before them.
        form_ = host_ ? &fixture_.Start(host_->Host(folder)) : &fixture_.StartOn(described_->StartIn(folder));
        return *form_;
    }

    void BlockRecord(bool blocked) override
    {
        if (blocked) {
            // A folder standing where the record goes cannot be opened as a file for writing.
            // mkdir makes one level at a time, so config comes first; one already there stays as
            // it is.
            mkdir((fixture_.root() / "config").c_str(), 0700);
            mkdir(fixture_.ini().c_str(), 0700);
        } else {
            rmdir(fixture_.ini().c_str());
        }
    }
    std::optional<std::string> RecordedPath() const override
    {
        struct stat status;
        // No file gives nullopt; a file without the section or the key gives an empty string, so a
        // case can tell the two apart.
        if (stat(fixture_.ini().c_str(), &status) != 0)
            return std::nullopt;
        const std::string text = ReadFile(fixture_.ini());
        const std::string key = "\npath=";
        const size_t at = text.find(key);
        if (!text.starts_with("[Win98CD]") || at == std::string::npos)
            return "";
        // In "[Win98CD]\npath=/cd\n" at is 9 and the value starts at 9 + 6 = 15. The search from
        // 10 finds the newline at 18, and 18 - 9 - 6 gives the 3 characters of /cd. Without a last
        // newline, substr stops at the end of the text.
        return text.substr(at + key.size(), text.find('\n', at + 1) - at - key.size());
    }

    std::optional<Shown> Click(const std::string& row) override { return Mouse(row, false); }
    std::optional<Shown> DoubleClick(const std::string& row) override { return Mouse(row, true); }
    std::optional<Shown> PressEnterOn(const std::string& row) override
    {
        // The key goes to the view and names no row, so the row is made the current one first.
        form_->DirectoryListBox1->SetItemIndex(RowNamed(*form_->DirectoryListBox1, row));
        return Answered([&] { QTest::keyClick(View(form_->DirectoryListBox1), Qt::Key_Return); });
    }
    std::optional<Shown> Click(TButton* button) override
    {
        return Answered([&] { QTest::mouseClick(button->focusProxy(), Qt::LeftButton); });
    }

    std::vector<std::string> FileRows() const override
    {
        QAbstractItemModel* model = View(form_->FileListBox1)->model();
        std::vector<std::string> rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.push_back(model->index(row, 0).data().toString().toStdString());
        return rows;
    }
    std::string HighlightedFolder() const override
    {
        TDirectoryListBox* list = form_->DirectoryListBox1;
        return list->ItemIndex() < 0 ? std::string() : list->ItemText(list->ItemIndex());
    }
    bool Shows() const override { return form_->isVisible(); }

private:
    static QListView* View(TControl* control) { return control->findChild<QListView*>(); }

    std::optional<Shown> Mouse(const std::string& row, bool twice)
    {
        QListView* view = View(form_->DirectoryListBox1);
        const int index = RowNamed(*form_->DirectoryListBox1, row);
        // visualRect counts in the viewport's coordinates, so the clicks go to the viewport and
        // not to the view around it.
        const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
        return Answered([&] {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            if (twice)
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        });
    }

    std::optional<Shown> Answered(const std::function<void()>& work)
    {
        std::optional<ShownMessage> shown = fixture_.AnswerMessage(work);
        if (!shown)
            return std::nullopt;
        return Shown{shown->text.toStdString(), shown->title.toStdString()};
    }

    // Declared ahead of the trees, so it is built before them and destroyed after: HostTree keeps
    // a reference to it.
    DialogFixture fixture_;
    std::optional<HostTree> host_;  // one of the two
    std::optional<DescribedDialogTree> described_;
    TForm1* form_ = nullptr;
};

}  // namespace

std::unique_ptr<DialogDriver> MakeDialogDriver(DialogMachine machine)
{
    return std::make_unique<QtDialogDriver>(machine);
}
