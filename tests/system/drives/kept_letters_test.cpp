// The kept letters in their file: shared by processes, rebuilt when lost.
#include "drives/kept_letters.h"
#include "privileged.h"
#include "processes.h"
#include "scoped_env.h"
#include "temp_dir.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

std::string Describe(const letter_table::LetterTable& table)
{
    std::string text;
    for (const auto& entry : table.Entries())
        text += (text.empty() ? "" : " ") + std::string(1, entry.letter) + "=" + entry.drive +
                (entry.gone ? "(gone)" : "");
    return text;
}

struct StateHome
{
    TempDir dir;
    std::string folder = dir / "state/win98cd";
    std::string file = folder + "/drive-letters";

    // The folder of the table, made as the table would make it.
    void MakeFolder() const
    {
        mkdir((dir / "state").c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
};

TEST(KeptLetters, TheTableIsTheUsersUnderTheStateDirectory)
{
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv state("XDG_STATE_HOME", "/var/state-of-mine");
        EXPECT_EQ(KeptLetters::UserFile(), "/var/state-of-mine/win98cd/drive-letters");
    }
    {
        ScopedEnv state("XDG_STATE_HOME", "relative/is/ignored");
        EXPECT_EQ(KeptLetters::UserFile(), "/home/someone/.local/state/win98cd/drive-letters");
    }
    ScopedEnv state("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(KeptLetters::UserFile(), "/home/someone/.local/state/win98cd/drive-letters");
}

// The sequence that once handed a script another disc's folder: the dialog
// sees a drive go and another come; a later process sees what it saw.
TEST(KeptLetters, ProcessesOfTheUserShareTheTable)
{
    StateHome home;
    KeptLetters dialog(home.file, LockWait::Briefly);
    EXPECT_EQ(Describe(dialog.TakeIn({"/dev/sr0", "/media/cd", "/media/usb"}, 0)),
              "D=/dev/sr0 E=/media/cd F=/media/usb");
    EXPECT_EQ(Describe(dialog.TakeIn({"/dev/sr0", "/media/usb", "/media/iso"}, 0)),
              "D=/dev/sr0 E=/media/cd(gone) F=/media/usb G=/media/iso");

    struct stat folder;
    ASSERT_EQ(stat(home.folder.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << "made for the user alone";

    KeptLetters companion(home.file, LockWait::Briefly);
    EXPECT_EQ(Describe(companion.TakeIn({"/media/iso", "/dev/sr0", "/media/usb"}, 0)),
              "D=/dev/sr0 E=/media/cd(gone) F=/media/usb G=/media/iso")
        << "the same letters, whatever order it finds the drives in";
    EXPECT_EQ(Describe(KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/cd"}, 0)),
              "D=/dev/sr0(gone) E=/media/cd F=/media/usb(gone) G=/media/iso(gone)")
        << "the disc back on another day, at its letter";
}

TEST(KeptLetters, TheFileIsWrittenOnlyWhenItChanges)
{
    StateHome home;
    KeptLetters letters(home.file, LockWait::Briefly);
    letters.TakeIn({"/media/a", "/media/b"}, 0);
    struct stat before, after;
    ASSERT_EQ(stat(home.file.c_str(), &before), 0);
    letters.TakeIn({"/media/b", "/media/a"}, 0);
    KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/a", "/media/b"}, 0);
    ASSERT_EQ(stat(home.file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file: no write";

    letters.TakeIn({"/media/b"}, 0);
    ASSERT_EQ(stat(home.file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced once a drive went";
}

// Root with a user's state directory (sudo -E) keeps that user's letters:
// what it makes there is the user's, so the user's own runs can go on.
TEST(KeptLetters, RootMakesTheTableAsTheUserWhoseStateItIs)
{
    SKIP_UNLESS_ROOT("make folders for another user");
    StateHome home;
    const std::string state = home.dir / "state";
    ASSERT_EQ(mkdir(state.c_str(), 0700), 0);
    ASSERT_EQ(chown(state.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(home.dir.path().c_str(), 0755), 0);

    KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/a"}, 0);
    for (const std::string& made : {home.folder, home.file}) {
        SCOPED_TRACE(made);
        struct stat status;
        ASSERT_EQ(stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNobody);
    }
}

// Leaves the process a single descriptor: a file can be opened, but not
// reached name by name, which takes two.
void OneDescriptorLeft()
{
    const int lowest = dup(0);
    close(lowest);
    const rlimit limit = {static_cast<rlim_t>(lowest + 1), static_cast<rlim_t>(lowest + 1)};
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A file that can be made but not written: as on a full disc.
void NoRoomToWrite()
{
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
}

struct LostCase
{
    const char* name;
    void (*lose)(const StateHome&);
    bool writable;                // whether the table can be stored afterwards
    void (*limit)() = nullptr;    // in the process that takes drives in, before it does
};

class LostTable : public ::testing::TestWithParam<LostCase>
{
};

TEST_P(LostTable, IsRebuiltFromTheRules)
{
    StateHome home;
    GetParam().lose(home);
    const bool writable = GetParam().writable;
    const std::string report = ReportFromChild([&]() -> std::string {
        if (GetParam().limit)
            GetParam().limit();
        KeptLetters letters(home.file, LockWait::Briefly);
        letters.TakeIn({"/media/a", "/media/b"}, 0);
        const std::string seen = Describe(letters.TakeIn({"/media/b", "/media/c"}, 0));
        if (seen != "D=/media/a(gone) E=/media/b F=/media/c")
            return "a's letter is kept in the process even when it cannot be stored: " + seen;
        if (letters.Stored('F', "/media/c") != writable)
            return writable ? "F: not stored" : "F: said to be stored";
        if (letters.Fault().empty() != writable)
            return "the fault is '" + letters.Fault() + "'";
        return "";
    });
    EXPECT_EQ(report, "");
    KeptLetters later(home.file, LockWait::Briefly);
    EXPECT_EQ(Describe(later.TakeIn({"/media/c"}, 0)) == "D=/media/a(gone) E=/media/b(gone) F=/media/c",
              writable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostTable,
    ::testing::Values(
        LostCase{"Missing", [](const StateHome&) {}, true},
        LostCase{"Damaged",
                 [](const StateHome& home) {
                     home.MakeFolder();
                     WriteFile(home.file, "\xFF\xFE\0garbage\nD 0 \nX\n"s);
                 },
                 true},
        LostCase{"TooLargeToBeATable",
                 [](const StateHome& home) {
                     home.MakeFolder();
                     WriteFile(home.file, "D 0 /media/c\n" + std::string(2 << 20, '#'));
                 },
                 true},
        LostCase{"FolderInItsPlace",
                 [](const StateHome& home) {
                     home.MakeFolder();
                     mkdir(home.file.c_str(), 0700);
                 },
                 false},
        LostCase{"FifoInItsPlace",
                 [](const StateHome& home) {
                     home.MakeFolder();
                     mkfifo(home.file.c_str(), 0600);
                 },
                 false},
        LostCase{"FileInPlaceOfItsFolder",
                 [](const StateHome& home) {
                     mkdir((home.dir / "state").c_str(), 0700);
                     WriteFile(home.folder, "");
                 },
                 false},
        LostCase{"NoRoomToWrite", [](const StateHome&) {}, false, NoRoomToWrite},
        LostCase{"OutOfDescriptors", [](const StateHome&) {}, false, OneDescriptorLeft}),
    [](const auto& info) { return std::string(info.param.name); });

// Children that each take in drives at the same moment, as the dialog and
// win98cd-path may; each reports the table as it then saw it.
std::vector<std::string> AtOnce(const std::string& file, int children,
                                const std::function<std::vector<std::string>(int)>& drivesOf)
{
    int start[2], report[2];
    if (pipe(start) != 0 || pipe(report) != 0)
        return {};
    for (int i = 0; i < children; ++i) {
        if (fork() == 0) {
            alarm(20);
            close(start[1]);
            char go;
            (void)!read(start[0], &go, 1);  // returns once the parent closes its end
            KeptLetters letters(file, LockWait::Briefly);
            const std::string seen = Describe(letters.TakeIn(drivesOf(i), 0)) + "\n";
            (void)!write(report[1], seen.data(), seen.size());
            _exit(0);
        }
    }
    close(start[0]);
    close(report[1]);
    close(start[1]);
    std::string all;
    char buffer[4096];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<size_t>(got));
    close(report[0]);
    while (wait(nullptr) > 0) {
    }
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(all.substr(at, end - at));
    return lines;
}

// While another process of the user holds the table's lock (stopped, or
// traced), the dialog does not wait for it: it gives what it knows, says
// that it could not store it, and stores it at a later look.
TEST(KeptLetters, ALockHeldElsewhereLeavesTheStoringToALaterLook)
{
    StateHome home;
    KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/a"}, 0);
    const std::string before = ReadFile(home.file);
    const std::string lock = home.folder + "/.drive-letters.lock";
    // -o: flock alone holds the lock, not its sleep, so that the lock is free
    // once Stop has reaped it.
    const pid_t holding = Start({"flock", "-o", lock, "sleep", "60"});
    ASSERT_TRUE(WaitUntilHeld(lock)) << "the holder did not take the lock";

    KeptLetters dialog(home.file, LockWait::Never);
    EXPECT_EQ(Describe(dialog.TakeIn({"/media/a", "/media/b"}, 0)), "D=/media/a E=/media/b");
    EXPECT_TRUE(dialog.Stored('D', "/media/a"));
    EXPECT_FALSE(dialog.Stored('E', "/media/b"));
    EXPECT_EQ(dialog.Fault(), std::strerror(EWOULDBLOCK));
    EXPECT_FALSE(dialog.Keep('E', "/media/b")) << "nor may OK record it";
    EXPECT_EQ(ReadFile(home.file), before);

    Stop(holding);
    ASSERT_TRUE(WaitUntilFree(lock)) << "the holder's children did not let go";
    dialog.TakeIn({"/media/a", "/media/b"}, 0);
    EXPECT_TRUE(dialog.Stored('E', "/media/b")) << "stored at the next look";
    EXPECT_EQ(Describe(KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/b"}, 0)),
              "D=/media/a(gone) E=/media/b");
}

// OK's letter is checked against the file as it is when OK writes: the
// user may have deleted it or edited it by hand since the dialog read it.
TEST(KeptLetters, ALetterIsKeptOnlyWhereTheFileHoldsItNow)
{
    StateHome home;
    KeptLetters dialog(home.file, LockWait::Never);
    dialog.TakeIn({"/media/cd", "/media/stick"}, 0);
    EXPECT_TRUE(dialog.Keep('D', "/media/cd"));
    EXPECT_FALSE(dialog.Keep('D', "/media/stick")) << "the letter of another drive";
    EXPECT_FALSE(dialog.Keep('F', "/media/cd")) << "a letter the drive has not";

    ASSERT_EQ(unlink(home.file.c_str()), 0);
    EXPECT_TRUE(dialog.Keep('D', "/media/cd")) << "deleted: stored again as the dialog gave it";
    EXPECT_EQ(Describe(KeptLetters(home.file, LockWait::Briefly).TakeIn({"/media/cd", "/media/stick"}, 0)),
              "D=/media/cd E=/media/stick");

    WriteFile(home.file, "D 0 /media/stick\nE 0 /media/cd\n");
    EXPECT_FALSE(dialog.Keep('D', "/media/cd")) << "edited: D is the stick's now";
    EXPECT_EQ(ReadFile(home.file), "D 0 /media/stick\nE 0 /media/cd\n") << "as the user left it";

    ASSERT_EQ(unlink(home.file.c_str()), 0);
    ASSERT_EQ(mkdir(home.file.c_str(), 0700), 0);
    EXPECT_FALSE(dialog.Keep('D', "/media/cd")) << "deleted, and cannot be stored";
}

struct NodeCase
{
    const char* name;
    mode_t kind;
    bool link;  // the table is a link to the node
};

class TableInPlaceOfANode : public ::testing::TestWithParam<NodeCase>
{
};

// What stands where the table should be is known before anything is opened:
// a FIFO could block, a device act on being opened.
TEST_P(TableInPlaceOfANode, IsNeverOpened)
{
    SKIP_UNLESS_ROOT("make a device");
    StateHome home;
    home.MakeFolder();
    const NodeCase& c = GetParam();
    const std::string node = c.link ? home.dir / "node" : home.file;
    ASSERT_EQ(mknod(node.c_str(), c.kind | 0600, c.kind == S_IFCHR ? makedev(1, 3) : 0), 0);
    ASSERT_EQ(c.link ? symlink(node.c_str(), home.file.c_str()) : 0, 0);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, node.c_str(), IN_OPEN), 0);

    KeptLetters letters(home.file, LockWait::Briefly);
    EXPECT_EQ(Describe(letters.TakeIn({"/media/a"}, 0)), "D=/media/a");
    EXPECT_FALSE(letters.Stored('D', "/media/a"));
    char event[sizeof(inotify_event) + NAME_MAX + 1];
    EXPECT_LT(read(watch, event, sizeof event), 0) << "it was opened";
    close(watch);
}

INSTANTIATE_TEST_SUITE_P(Nodes, TableInPlaceOfANode,
                         ::testing::Values(NodeCase{"Fifo", S_IFIFO, false}, NodeCase{"LinkToAFifo", S_IFIFO, true},
                                           NodeCase{"Device", S_IFCHR, false},
                                           NodeCase{"LinkToADevice", S_IFCHR, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Root with a user's state directory (sudo -E) reads the table as the
// record is read: the user's link to a file of root's is not followed, so
// root's file decides no letter.
TEST(KeptLetters, RootReadsNoFileThroughTheUsersLink)
{
    SKIP_UNLESS_ROOT("own files for another user");
    StateHome home;
    ASSERT_EQ(chmod(home.dir.path().c_str(), 0755), 0);
    home.MakeFolder();
    for (const std::string& folder : {home.dir / "state", home.folder})
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    const std::string rootsFile = home.dir / "root-only";
    WriteFile(rootsFile, "E 0 /media/a\n");
    ASSERT_EQ(chmod(rootsFile.c_str(), 0600), 0);
    ASSERT_EQ(symlink(rootsFile.c_str(), home.file.c_str()), 0);
    ASSERT_EQ(lchown(home.file.c_str(), kNobody, kNobody), 0);

    KeptLetters letters(home.file, LockWait::Briefly);
    EXPECT_EQ(Describe(letters.TakeIn({"/media/a"}, 0)), "D=/media/a") << "root's file was read";
    EXPECT_FALSE(letters.Stored('D', "/media/a"));
    EXPECT_EQ(ReadFile(rootsFile), "E 0 /media/a\n");
}

TEST(KeptLetters, ProcessesAssigningAtOnceGiveEachDriveOneLetter)
{
    const std::vector<std::string> arrived = {"/media/u/P0", "/media/u/P1", "/media/u/P2", "/media/u/P3",
                                              "/media/u/P4", "/media/u/P5"};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StateHome home;
        // Each finds the same new drives, in an order of its own.
        const std::vector<std::string> seen = AtOnce(home.file, 6, [&](int child) {
            std::vector<std::string> drives = arrived;
            std::rotate(drives.begin(), drives.begin() + child, drives.end());
            return drives;
        });
        ASSERT_EQ(seen.size(), 6u);
        const std::string stored = Describe(KeptLetters(home.file, LockWait::Briefly).TakeIn(arrived, 0));
        for (const std::string& table : seen)
            EXPECT_EQ(table, stored) << "every process took the letters that were stored";
    }
}

TEST(KeptLetters, ProcessesWithDrivesOfTheirOwnKeepEachOthers)
{
    StateHome home;
    const std::vector<std::string> seen =
        AtOnce(home.file, 6, [](int child) { return std::vector<std::string>{"/media/u/P" + std::to_string(child)}; });
    ASSERT_EQ(seen.size(), 6u);
    KeptLetters later(home.file, LockWait::Briefly);
    const letter_table::LetterTable& stored = later.TakeIn({}, 0);
    EXPECT_EQ(stored.Entries().size(), 6u) << Describe(stored);
    for (int child = 0; child < 6; ++child)
        EXPECT_NE(stored.LetterOf("/media/u/P" + std::to_string(child)), 0) << Describe(stored);
}

}  // namespace
