// What --list prints.
#include "described_machine.h"
#include "drive_list.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveList, OneDriveALineWithTabsBetweenFields)
{
    DescribedMachine machine;
    // An empty label still leaves its tab, so each line has four fields. The tab inside F:'s label
    // comes out as \011 and cannot pass for a separator.
    EXPECT_EQ(drive_list::Text(machine.MakeDrives()), "C:\t/\tfixed\t\n"
                                                      "D:\t" + machine.disc + "\toptical\tWIN98 SE\n"
                                                      "E:\t(no disc)\toptical\t\n"
                                                      "F:\t/media/user/STICK\tremovable\ttab\\011here\n");
}

}  // namespace
