// Root writing the record in a user's configuration folder (sudo -E): the
// user's links lead only to the user's own files, root writes as the user,
// and the kernel's own link protection holds.
#include "privileged.h"
#include "processes.h"
#include "profile/reader.h"
#include "record_writes.h"
#include "scoped_env.h"
#include "temp_dir.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// What root's and the other user's files hold. It has the same section and key that the tests
// write and read, so a read that got through a link would return VICTIM, and a write that got
// through would change the text.
const std::string kVictim = "[Win98CD]\npath=VICTIM\n";

// Uses lstat, so a link is described itself and not what it leads to. When the path is missing the
// status stays all zero, so its owner reads as root and a check for kNobody fails instead of
// passing by chance.
struct stat StatusOf(const std::string& path)
{
    struct stat status = {};
    lstat(path.c_str(), &status);
    return status;
}

// How a file stands, to see that it was not touched.
std::string Describe(const std::string& path)
{
    // The inode is part of the text because a file replaced by another with the same owner, mode
    // and content would otherwise look untouched.
    const struct stat status = StatusOf(path);
    return std::to_string(status.st_ino) + " " + std::to_string(status.st_uid) + " " +
           std::to_string(status.st_mode) + " " + ReadFile(path);
}

// A folder tree beside the user's: nobody's home, root's file and folder,
// and another user's folder with a file of theirs.
class Tree
{
public:
    Tree() : config_(home() + "/config"), env_("XDG_CONFIG_HOME", config_)
    {
        // The record_key helper runs as nobody and has to pass through this folder to reach home,
        // whatever mode the folder was made with.
        chmod(dir_.path().c_str(), 0755);
        // The configuration folder itself is not made here: a case makes it a folder or a link, or
        // leaves it missing for the writer to make.
        MakeFolder(home(), kNobody);
        MakeFolder(dir_ / "root", 0);
        WriteFile(rootFile(), kVictim);
        chmod(rootFile().c_str(), 0600);
        MakeFolder(other(), kOtherUser);
        WriteFile(otherFile(), kVictim);
        chown(otherFile().c_str(), kOtherUser, kOtherUser);
    }

    std::string home() const { return dir_ / "home"; }
    std::string shared() const { return dir_ / "shared"; }
    const std::string& config() const { return config_; }
    std::string rootFile() const { return dir_ / "root-only"; }
    std::string rootFolder() const { return dir_ / "root"; }
    std::string other() const { return dir_ / "other"; }
    std::string otherFile() const { return other() + "/.profile"; }
    // The same tree by way of the kernel's link to this process's root folder: for process 42 and
    // a tree in /tmp/x it gives /proc/42/root/tmp/x.
    std::string proc() const { return "/proc/" + std::to_string(getpid()) + "/root" + dir_.path(); }

    void MakeFolder(const std::string& path, uid_t owner) const
    {
        mkdir(path.c_str(), 0755);
        // The owner's number serves as the group's too, which the group check on the finished
        // record counts on.
        chown(path.c_str(), owner, owner);
    }
    // A link that the user made.
    void Link(const std::string& target, const std::string& path) const
    {
        symlink(target.c_str(), path.c_str());
        // lchown changes the link itself. chown would follow it and hand root's file to nobody,
        // and the case would then test a file that the user owns.
        lchown(path.c_str(), kNobody, kNobody);
    }
    void UsersFile(const std::string& path) const
    {
        // A value other than the one that Writes records, so that a write shows in the content.
        WriteFile(path, "[Win98CD]\npath=E:\\\n");
        chown(path.c_str(), kNobody, kNobody);
    }

    std::string Victims() const
    {
        // The two folders are listed as well as the files described, so that a new record or lock
        // file left in them shows even when both files are unchanged.
        return Describe(rootFile()) + "|" + ListFolder(rootFolder()) + "|" + ListFolder(other()) + "|" +
               Describe(otherFile());
    }

private:
    // These members are initialised in the order declared here: config_ calls home(), which reads
    // dir_, and env_ takes config_. Another order would use a member before it is built.
    TempDir dir_;
    std::string config_;
    ScopedEnv env_;
};

struct PathCase
{
    const char* name;
    // Runs as root on a finished Tree, before the write; it sets up what stands at the
    // configuration path.
    std::function<void(const Tree&)> make;
    const char* written;  // where the record lands, below home; null when refused
    std::optional<outcome::Failure> why = std::nullopt;  // when refused
};

// A failure, not to be confused with kOtherUser, which is a user's number.
const outcome::Failure kOtherUsers = outcome::Failure::Refused(outcome::Refusal::OtherUsersFile, EACCES);

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// The fixture is empty because the tree needs root: it is built in the test body, after the check
// that skips the test.
class ProfileOwnership : public testing::TestWithParam<PathCase>
{
};

TEST_P(ProfileOwnership, UsersLinksLeadOnlyToTheirOwnFiles)
{
    SKIP_UNLESS_ROOT("own files for other users");
    Tree tree;
    GetParam().make(tree);
    const std::string victims = tree.Victims();

    EXPECT_EQ(Writes(), GetParam().written != nullptr);
    EXPECT_EQ(tree.Victims(), victims);
    // Holds for written cases too, where the read returns the new value; what matters is that the
    // victim's text does not come through.
    EXPECT_EQ(GetPrivateProfileValue("Win98CD", "path", "98CD.ini").value == "VICTIM", false) << "read through";
    if (!GetParam().written) {
        // Writes tells no reason, so this makes a second attempt, and the victims are compared
        // once more after it.
        EXPECT_EQ(WhyRefused(), GetParam().why);
        EXPECT_EQ(tree.Victims(), victims);
        return;
    }
    // The place behind the links, not the path that the writer was given: for OwnRelativeLink it
    // is home/real.ini, while the configured path is home/config/98CD.ini.
    const std::string record = tree.home() + "/" + GetParam().written;
    EXPECT_EQ(ReadFile(record), "[Win98CD]\npath=D:\\WIN98\n");
    // What root made belongs to the user, who goes on writing it.
    for (std::string made = record; made != tree.home(); made = made.substr(0, made.rfind('/'))) {
        // Each round drops the last part of the path. For dotfiles/98CD.ini the file is checked,
        // then the folder dotfiles, and the walk ends at home.
        SCOPED_TRACE(made);
        EXPECT_EQ(StatusOf(made).st_uid, kNobody);
        EXPECT_EQ(StatusOf(made).st_gid, kNobody);
    }
    // The lock file stands beside the real record, not beside the link: home/dotfiles/98CD.ini has
    // home/dotfiles/.98CD.ini.lock.
    const size_t slash = record.rfind('/');
    EXPECT_EQ(StatusOf(record.substr(0, slash) + "/." + record.substr(slash + 1) + ".lock").st_uid, kNobody);
    // Goes through the configured path, links included, as the user. It would fail if root had
    // left a record or lock file that the user cannot open.
    EXPECT_EQ(RunToEnd(AsNobody(RecordKey(tree.config() + "/98CD.ini", "D:\\MINE"))), 0);
    EXPECT_EQ(ReadFile(record), "[Win98CD]\npath=D:\\MINE\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProfileOwnership,
    testing::Values(
        PathCase{"LinkToRootsFile",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     // A relative target counts from the folder that holds the link: from
                     // home/config two steps up is the top of the tree, where root-only lies.
                     t.Link("../../root-only", t.config() + "/98CD.ini");
                 },
                 nullptr, kOtherUsers},
        PathCase{"AbsoluteLinkToRootsFile",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.Link(t.rootFile(), t.config() + "/98CD.ini");
                 },
                 nullptr, kOtherUsers},
        PathCase{"DanglingLinkIntoRootsFolder",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     // The target does not exist, so following the link would create a file as
                     // root in root's folder; the listing in Victims would show it.
                     t.Link(t.rootFolder() + "/nologin", t.config() + "/98CD.ini");
                 },
                 nullptr, kOtherUsers},
        PathCase{"LinkToAnotherUsersFile",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.Link(t.otherFile(), t.config() + "/98CD.ini");
                 },
                 nullptr, kOtherUsers},
        PathCase{"FolderLinkToAnotherUsersFolder", [](const Tree& t) { t.Link(t.other(), t.config()); }, nullptr,
                 kOtherUsers},
        PathCase{"LinkThroughProc",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.Link(t.proc() + "/home/real.ini", t.config() + "/98CD.ini");
                     // The file at the end is the user's own, so that the way through /proc is the
                     // one reason left to refuse.
                     t.UsersFile(t.home() + "/real.ini");
                 },
                 nullptr, outcome::Failure::Refused(outcome::Refusal::LinkIntoProc, EACCES)},
        PathCase{"RootsFileHardLinked",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     // No link is there to follow: the name in the user's folder is root's file
                     // itself, so the file's owner has to decide.
                     link(t.rootFile().c_str(), (t.config() + "/98CD.ini").c_str());
                 },
                 nullptr, kOtherUsers},
        PathCase{"OwnFile",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.UsersFile(t.config() + "/98CD.ini");
                 },
                 "config/98CD.ini"},
        PathCase{"MissingConfigurationFolder", [](const Tree&) {}, "config/98CD.ini"},
        PathCase{"OwnRelativeLink",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.Link("../real.ini", t.config() + "/98CD.ini");
                     t.UsersFile(t.home() + "/real.ini");
                 },
                 "real.ini"},
        PathCase{"OwnAbsoluteLinkToANewFile",
                 [](const Tree& t) {
                     t.MakeFolder(t.config(), kNobody);
                     t.MakeFolder(t.home() + "/dotfiles", kNobody);
                     // The target is missing but its folder is the user's, so the write creates
                     // the file there and leaves the link in place.
                     t.Link(t.home() + "/dotfiles/98CD.ini", t.config() + "/98CD.ini");
                 },
                 "dotfiles/98CD.ini"},
        PathCase{"FolderLinkToOwnFolder",
                 [](const Tree& t) {
                     t.MakeFolder(t.home() + "/elsewhere", kNobody);
                     // The configuration folder is itself the link here, so it must not be made as
                     // a folder first.
                     t.Link(t.home() + "/elsewhere", t.config());
                 },
                 "elsewhere/98CD.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

// Folders missing on the way to the configuration folder are made as the
// user, each private.
TEST(ProfileOwnershipFolders, MissingFoldersAreTheUsers)
{
    SKIP_UNLESS_ROOT("own files for another user");
    Tree tree;
    // Takes the place of the path that Tree set. It is declared after the tree and so is destroyed
    // before it.
    ScopedEnv config("XDG_CONFIG_HOME", tree.home() + "/a/b/config");
    ASSERT_TRUE(Writes());
    for (const char* folder : {"/a", "/a/b", "/a/b/config"}) {
        SCOPED_TRACE(folder);
        const struct stat status = StatusOf(tree.home() + folder);
        EXPECT_EQ(status.st_uid, kNobody);
        // Home is 0755, so 0700 shows that the mode was not taken from the parent.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
    EXPECT_EQ(StatusOf(tree.home() + "/a/b/config/98CD.ini").st_uid, kNobody);
}

struct KernelCase
{
    const char* name;
    // The text written to the sysctl: "1" for protected, "0" for not.
    const char* protectedSymlinks;
    bool written;
};

void PrintTo(const KernelCase& c, std::ostream* os) { *os << c.name; }

class ProfileKernelProtection : public testing::TestWithParam<KernelCase>
{
};

// A user's link in a shared folder that anyone may write (sticky, as /tmp
// is), to the user's own file: the kernel follows it for root only when
// fs.protected_symlinks is off, and so does the writer.
TEST_P(ProfileKernelProtection, LinkInStickyFolderFollowedOnlyAsTheKernelFollowsIt)
{
    SKIP_UNLESS_ROOT("change a sysctl and own files for another user");
    Tree tree;
    ScopedSysctl sysctl("fs/protected_symlinks", GetParam().protectedSymlinks);
    ASSERT_TRUE(sysctl.set()) << "cannot set fs.protected_symlinks";
    ScopedEnv config("XDG_CONFIG_HOME", tree.shared());
    mkdir(tree.shared().c_str(), 0755);
    // mkdir's mode is cut by the umask, so chmod sets the exact bits. The protection applies in a
    // folder that is both sticky and writable by anyone, when the link's owner is neither the one
    // who follows it nor the folder's owner: here the link is nobody's and the folder root's.
    chmod(tree.shared().c_str(), 01777);
    tree.UsersFile(tree.home() + "/real.ini");
    tree.Link(tree.home() + "/real.ini", tree.shared() + "/98CD.ini");
    const std::string before = Describe(tree.home() + "/real.ini");

    EXPECT_EQ(Writes(), GetParam().written);
    if (!GetParam().written) {
        // The kernel's own refusal, which the writer meets as it follows the link.
        EXPECT_EQ(WhyRefused(), outcome::Failure::Of(EACCES));
    }
    if (GetParam().written) {
        EXPECT_EQ(ReadFile(tree.home() + "/real.ini"), "[Win98CD]\npath=D:\\WIN98\n");
        EXPECT_EQ(StatusOf(tree.home() + "/real.ini").st_uid, kNobody);
    } else {
        EXPECT_EQ(Describe(tree.home() + "/real.ini"), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Sysctl, ProfileKernelProtection,
                         testing::Values(KernelCase{"ProtectedSymlinksOn", "1", false},
                                         KernelCase{"ProtectedSymlinksOff", "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
