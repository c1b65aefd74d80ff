/*
 * Builds a temporary folder with a subfolder and a file, replaces the drive table with two mounts
 * whose current directory is that folder, and then makes an application that creates and shows
 * forms.
 */
#include "test_form_fixture.h"

#include "drives.h"

#include <QApplication>
#include <sys/stat.h>

TestFormFixture::TestFormFixture()
{
    mkdir((root_ / "SUB").c_str(), 0755);
    WriteFile(root_ / "a.txt", "");
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}, {"8:1", "/mnt/stick", "vfat"}};
    tables.currentDirectory = root_.path();
    Drives::Replace(std::move(tables));
    application_ = std::make_unique<TApplication>(*qApp, "/usr/bin/testform");
}

TestFormFixture::~TestFormFixture() = default;

TTestForm& TestFormFixture::Create()
{
    TTestForm* form = nullptr;
    application_->CreateForm(&form);
    form->show();
    return *form;
}
