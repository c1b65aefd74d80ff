// What --list prints.
#include "described_host.h"
#include "drive_list.h"

#include <gtest/gtest.h>

namespace {

TEST(DriveList, OneDriveALineWithTabsBetweenFields)
{
    DescribedHost machine;
    EXPECT_EQ(drive_list::Text(machine.MakeDrives()), "C:\t/\tfixed\t\n"
                                                      "D:\t" + machine.disc + "\toptical\tWIN98 SE\n"
                                                      "E:\t(no disc)\toptical\t\n"
                                                      "F:\t/media/user/STICK\tremovable\ttab\\011here\n");
}

// A label as --list writes it: what the drive box escapes, and what no
// script could take apart, as octal escapes; everything else as it is.
struct ListedLabel
{
    const char* name;
    std::string label;
    std::string listed;
};

void PrintTo(const ListedLabel& row, std::ostream* out)
{
    *out << row.name;
}

class ListedLabels : public testing::TestWithParam<ListedLabel> {};

TEST_P(ListedLabels, EscapeWhatActsRatherThanShows)
{
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}, {"8:1", "/media/u/STICK", "vfat"}};
    tables.labels = {{"8:1", GetParam().label}};
    const std::string text = drive_list::Text(Drives(tables));
    EXPECT_EQ(text.substr(text.rfind('\t') + 1), GetParam().listed + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ListedLabels,
    testing::Values(ListedLabel{"Plain", "WIN98 SE", "WIN98 SE"},
                    ListedLabel{"Accented", "Disque \xc3\xa9t\xc3\xa9", "Disque \xc3\xa9t\xc3\xa9"},
                    ListedLabel{"RightToLeft", "\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa", "\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa"},
                    ListedLabel{"TabAndBackslash", "a\tb\\c", "a\\011b\\134c"},
                    ListedLabel{"Escape", "esc\x1b[31m", "esc\\033[31m"},
                    ListedLabel{"RightToLeftOverride", "\xe2\x80\xae" "DC89NIW", "\\342\\200\\256DC89NIW"},
                    ListedLabel{"Isolate", "\xe2\x81\xa6x", "\\342\\201\\246x"},
                    ListedLabel{"C1Control", "a\xc2\x9b" "2J", "a\\302\\2332J"},
                    ListedLabel{"NotUtf8", "a\xff\x9b" "b", "a\\377\\233b"},
                    ListedLabel{"CutShort", "a\xe2\x80", "a\\342\\200"}),
    [](const testing::TestParamInfo<ListedLabel>& info) { return info.param.name; });

}  // namespace
