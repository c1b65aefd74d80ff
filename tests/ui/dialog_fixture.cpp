#include "dialog_fixture.h"

#include "drives.h"

#include <QApplication>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

DialogFixture::DialogFixture()
    : configHome_("XDG_CONFIG_HOME", root_ / "config"), stateHome_("XDG_STATE_HOME", root_ / "state")
{
    char* cwd = getcwd(nullptr, 0);
    savedCwd_ = cwd;
    free(cwd);
    for (const char* folder : {"CD", "CD/WIN98", "CD/OTHER"})
        mkdir((root_ / folder).c_str(), 0755);
    WriteFile(root_ / "CD/WIN98/PRECOPY2.CAB", "cabinet");
}

DialogFixture::~DialogFixture()
{
    // The global still points at the application while it is being destroyed, and is cleared right
    // after.
    application_.reset();
    Application = nullptr;
    if (chdir(savedCwd_.c_str()) != 0)
        std::abort();
}

std::string DialogFixture::FolderPathOf(const std::string& host) const
{
    std::string path = "C:" + host;
    // So /tmp/x/CD becomes C:\tmp\x\CD.
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TForm1& DialogFixture::Start(const std::string& startFolder)
{
    if (chdir(startFolder.c_str()) != 0)
        std::abort();
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}};
    tables.currentDirectory = startFolder;
    tables.letterFile = KeptLetters::UserFile();
    return StartWith(std::move(tables));
}

TForm1& DialogFixture::StartOnHost(const std::string& startFolder)
{
    if (chdir(startFolder.c_str()) != 0)
        std::abort();
    return StartWith(HostTables::FromHost());
}

TForm1& DialogFixture::StartWith(HostTables tables)
{
    Drives::Replace(std::move(tables));
    return Launch(nullptr);
}

TForm1& DialogFixture::StartOn(Machine& machine)
{
    return Launch(&machine);
}

TForm1& DialogFixture::Launch(Machine* machine)
{
    application_ = std::make_unique<TApplication>(*qApp, "/usr/bin/win98cd", machine);
    Application = application_.get();
    Form1 = nullptr;
    Application->CreateForm(&Form1);
    Form1->show();
    return *Form1;
}

std::optional<ShownMessage> DialogFixture::AnswerMessage(const std::function<void()>& work)
{
    return ::AnswerMessage(work);
}
