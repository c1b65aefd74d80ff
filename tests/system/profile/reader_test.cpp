// Reading the record from disk: found where the writer writes it, and
// nothing opened that is not a regular file.
#include "config_home.h"
#include "privileged.h"
#include "profile/reader.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

TEST(ProfileRead, ReadsTheRecordFromTheWindowsDirectory)
{
    ConfigHome home;
    const ProfileValue none = GetPrivateProfileValue("Win98CD", "path", "98CD.ini");
    EXPECT_EQ(none.value, std::nullopt);
    EXPECT_EQ(none.fault, "") << "no file is no fault";
    EXPECT_NE(access(home.config().c_str(), F_OK), 0) << "reading creates no folder";

    mkdir(home.config().c_str(), 0700);
    WriteFile(home.ini(), "[Win98CD]\npath=D:\\WIN98\n");
    EXPECT_EQ(GetPrivateProfileValue("Win98CD", "path", "98CD.ini").value, "D:\\WIN98");
    EXPECT_EQ(GetPrivateProfileValue("Win98CD", "path", home.ini()).value, "D:\\WIN98") << "a name with a folder";
}

// What stands where the file should be is refused, and never opened: a FIFO
// could block, and a device act on being opened (a watchdog starts).
TEST(ProfileRead, RefusesWhatIsNotARegularFileWithoutOpeningIt)
{
    struct Case { const char* what; bool link; mode_t kind; };
    const Case cases[] = {{"fifo", false, S_IFIFO}, {"link to a fifo", true, S_IFIFO}, {"folder", false, S_IFDIR},
                          {"device", false, S_IFCHR}, {"link to a device", true, S_IFCHR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == S_IFCHR && geteuid() != 0) {
            if (RunByCi())
                ADD_FAILURE() << "needs root to make a device; CI runs as root and must run this row";
            continue;
        }
        TempDir dir;
        const std::string node = c.link ? dir / "node" : dir / "98CD.ini";
        const int made = c.kind == S_IFDIR ? mkdir(node.c_str(), 0700)
                                           : mknod(node.c_str(), c.kind | 0600, c.kind == S_IFCHR ? makedev(1, 3) : 0);
        ASSERT_EQ(made, 0);
        ASSERT_EQ(c.link ? symlink(node.c_str(), (dir / "98CD.ini").c_str()) : 0, 0);
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, node.c_str(), IN_OPEN), 0);

        const ProfileValue found = GetPrivateProfileValue("Win98CD", "path", dir / "98CD.ini");
        EXPECT_EQ(found.value, std::nullopt);
        EXPECT_EQ(found.fault, "not a regular file");
        char event[sizeof(inotify_event) + NAME_MAX + 1];
        EXPECT_LT(read(watch, event, sizeof event), 0) << "it was opened";
        close(watch);
    }
}

}  // namespace
