// A replacement that could not keep the file's owner, group, mode,
// attributes or other names would not be the same file to its users: the
// write is refused and the file stays as it was.
#include "IniFiles.h"
#include "config_home.h"
#include "privileged.h"
#include "processes.h"
#include "record_writes.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

const std::string kBefore = "[Win98CD]\npath=E:\\\n";

struct KeepCase
{
    const char* name;
    // Makes the file (and what else the case needs) in the folder.
    std::function<void(const std::string& ini, const std::string& folder)> make;
    bool asNobody;  // root makes the files; nobody writes
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class ProfileReplacement : public testing::TestWithParam<KeepCase>
{
};

// Everything that makes the file that file.
std::string Describe(const std::string& path)
{
    struct stat status = {};
    lstat(path.c_str(), &status);
    char attribute[64] = {};
    getxattr(path.c_str(), "security.win98cd", attribute, sizeof attribute - 1);
    return std::to_string(status.st_ino) + " " + std::to_string(status.st_nlink) + " " +
           std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid) + " " +
           std::to_string(status.st_mode) + " [" + attribute + "] " + ReadFile(path);
}

TEST_P(ProfileReplacement, ThatCannotKeepTheFileIsRefused)
{
    const KeepCase& c = GetParam();
    if (c.asNobody)
        SKIP_UNLESS_ROOT("make files for another user");
    ConfigHome home;
    chmod(home.dir().path().c_str(), 0755);
    mkdir(home.config().c_str(), 0755);
    c.make(home.ini(), home.config());
    const std::string before = Describe(home.ini());

    if (c.asNobody) {
        EXPECT_EQ(RunToEnd(AsNobody(RecordKey(home.ini(), "D:\\WIN98"))), 1);
    } else {
        try {
            TIniFile("98CD.ini").WriteString("Win98CD", "path", "D:\\WIN98");
            ADD_FAILURE() << "written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Unable to write to 98CD.ini");
        }
    }
    EXPECT_EQ(Describe(home.ini()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReplacement,
    testing::Values(
        KeepCase{"OtherNames",
                 [](const std::string& ini, const std::string& folder) {
                     WriteFile(ini, kBefore);
                     link(ini.c_str(), (folder + "/backup.ini").c_str());
                 },
                 false},
        // In a folder that anyone may write, another user's file that the
        // writer's group may write: the writer could not give it back.
        KeepCase{"AnotherUsersFile",
                 [](const std::string& ini, const std::string& folder) {
                     chmod(folder.c_str(), 0777);
                     WriteFile(ini, kBefore);
                     chown(ini.c_str(), kOtherUser, kNobody);
                     chmod(ini.c_str(), 0664);
                 },
                 true},
        KeepCase{"AGroupTheWriterIsNotIn",
                 [](const std::string& ini, const std::string& folder) {
                     chown(folder.c_str(), kNobody, kNobody);
                     WriteFile(ini, kBefore);
                     chown(ini.c_str(), kNobody, kOtherUser);
                     chmod(ini.c_str(), 0664);
                 },
                 true},
        KeepCase{"AnAttributeTheWriterMayNotSet",
                 [](const std::string& ini, const std::string& folder) {
                     chown(folder.c_str(), kNobody, kNobody);
                     WriteFile(ini, kBefore);
                     chown(ini.c_str(), kNobody, kNobody);
                     ASSERT_EQ(setxattr(ini.c_str(), "security.win98cd", "kept", 4, 0), 0)
                         << "this file system takes no security attributes";
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
