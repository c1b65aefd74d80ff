// The host's drives as the lists' machine: the reads of one change share
// one pass over the folder, and none is kept past it.
#include "host_machine.h"
#include "temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// Changes the disk in the middle of a shared scope to show which reads come from the pass and
// which from the folder. Within the scope the deleted file and the old list of subfolders must
// still be given; after it both changes must show.
TEST(HostMachine, ReadsShareOnePassOnlyForOneChange)
{
    TempDir dir;
    mkdir((dir / "WIN98").c_str(), 0755);
    mkdir((dir / "WIN98/DRIVERS").c_str(), 0755);
    WriteFile(dir / "WIN98/PRECOPY2.CAB", "cab");
    HostTables tables;
    tables.mounts = {{"254:0", "/", "ext4"}};
    tables.currentDirectory = "/";
    Drives drives(tables);
    HostMachine machine(drives);
    // The only mount is "/", so the temporary directory is a folder of drive C.
    const std::string folder = drives.FromHostPath(dir / "WIN98")->ToString();

    {
        // The sharing lasts as long as this object, so the closing brace of the block is what ends
        // it.
        Machine::SharedReads oneChange(machine);
        EXPECT_EQ(machine.Enter(folder).subFolders, Names{"DRIVERS"});
        ASSERT_EQ(unlink((dir / "WIN98/PRECOPY2.CAB").c_str()), 0);
        mkdir((dir / "WIN98/NEW").c_str(), 0755);
        EXPECT_EQ(machine.MatchingFiles(folder, "precopy2.cab"), Names{"PRECOPY2.CAB"}) << "from the entering's pass";
        EXPECT_EQ(machine.Enter(folder).subFolders, Names{"DRIVERS"});
    }
    EXPECT_EQ(machine.MatchingFiles(folder, "precopy2.cab"), Names{}) << "read anew once the change is over";
    Names subFolders = machine.Enter(folder).subFolders;
    std::sort(subFolders.begin(), subFolders.end());
    EXPECT_EQ(subFolders, (Names{"DRIVERS", "NEW"}));
}

}  // namespace
