// The drive box following real mounts: file systems mounted and unmounted
// under a /media of the test's own, in a private mount namespace, so that
// nothing is seen outside this process. Needs root.
#include "dialog_fixture.h"

#include <QComboBox>
#include <QListView>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This process's own mount namespace, with a tmpfs over /media in it.
class PrivateMedia
{
public:
    PrivateMedia()
    {
        if (unshare(CLONE_NEWNS) != 0) {
            refusal_ = std::string("a private mount namespace (unshare -m) is refused here: ") + strerror(errno);
            return;
        }
        entered_ = true;
        createdMedia_ = mkdir("/media", 0755) == 0;
        ok_ = mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
              mount("win98cd-test", "/media", "tmpfs", 0, nullptr) == 0;
    }
    ~PrivateMedia()
    {
        // The namespace goes with the process; only a /media made for it is
        // left to take away.
        if (createdMedia_ && umount2("/media", MNT_DETACH) == 0)
            rmdir("/media");
    }
    PrivateMedia(const PrivateMedia&) = delete;
    PrivateMedia& operator=(const PrivateMedia&) = delete;

    // Why there is none, when the namespace cannot be made.
    const std::string& Refusal() const { return refusal_; }
    bool Entered() const { return entered_; }
    bool Ready() const { return ok_; }

    static std::string Folder(const std::string& name) { return "/media/" + name; }
    static bool Mount(const std::string& name)
    {
        mkdir(Folder(name).c_str(), 0755);
        return mount(name.c_str(), Folder(name).c_str(), "tmpfs", 0, nullptr) == 0;
    }
    static bool Unmount(const std::string& name) { return umount(Folder(name).c_str()) == 0; }

private:
    std::string refusal_;
    bool entered_ = false;
    bool createdMedia_ = false;
    bool ok_ = false;
};

QComboBox* BoxOf(TDriveComboBox* drives)
{
    return drives->findChild<QComboBox*>();
}

QStringList Rows(TDriveComboBox* drives)
{
    QStringList rows;
    for (int row = 0; row < BoxOf(drives)->count(); ++row)
        rows << BoxOf(drives)->itemText(row);
    return rows;
}

// The rows start with their letters, so in letter order they are sorted.
QStringList InLetterOrder(QStringList rows)
{
    rows.sort();
    return rows;
}

// Waits for the box to show those rows; says what it shows when it does not.
::testing::AssertionResult ShowsRows(TDriveComboBox* drives, const QStringList& expected)
{
    if (QTest::qWaitFor([&] { return Rows(drives) == expected; }, 60000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << Rows(drives).join(" | ").toStdString() << ", not "
                                         << expected.join(" | ").toStdString();
}

TEST(LiveMounts, TheBoxFollowsFileSystemsThatComeAndGoAndEachKeepsItsLetter)
{
    PrivateMedia media;
    if (!media.Entered()) {
        if (std::getenv("CI") && std::string(std::getenv("CI")) == "true")
            FAIL() << media.Refusal() << "; CI runs as root and must run this test";
        GTEST_SKIP() << media.Refusal() << "; run as root to mount file systems under a private /media";
    }
    ASSERT_TRUE(media.Ready()) << "no tmpfs over /media: " << strerror(errno);

    DialogFixture fixture;
    TForm1& form = fixture.StartOnHost(fixture.cd());
    TDriveComboBox* drives = form.DriveComboBox1;
    const QStringList before = Rows(drives);
    std::string free;  // the letters not in use at the start, lowest first
    for (char letter = 'c'; letter <= 'z'; ++letter)
        if (!std::any_of(before.begin(), before.end(), [&](const QString& row) { return row.startsWith(letter); }))
            free += letter;
    ASSERT_GE(free.size(), 3u);
    auto row = [](char letter, const char* label) { return QString("%1: [%2]").arg(letter).arg(label); };
    auto rowOf = [&](char letter) {
        const QStringList rows = Rows(drives);
        auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const QString& text) { return text.startsWith(QString("%1:").arg(letter)); });
        return static_cast<int>(found - rows.begin());
    };

    ASSERT_TRUE(PrivateMedia::Mount("STICK1"));
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[0], "STICK1")})));
    ASSERT_TRUE(PrivateMedia::Mount("STICK2"));
    mkdir((PrivateMedia::Folder("STICK2") + "/SUB").c_str(), 0755);
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[0], "STICK1"), row(free[1], "STICK2")})));

    // Unmounted, a drive leaves the box but keeps its letter: the next file
    // system takes a letter that no drive holds, and the first comes back
    // at its own.
    ASSERT_TRUE(PrivateMedia::Unmount("STICK1"));
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[1], "STICK2")})));
    ASSERT_TRUE(PrivateMedia::Mount("STICK3"));
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[1], "STICK2"), row(free[2], "STICK3")})));
    ASSERT_TRUE(PrivateMedia::Mount("STICK1"));
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[0], "STICK1"), row(free[1], "STICK2"),
                                                                     row(free[2], "STICK3")})));

    // The drive shown stays when it goes, and fails as an empty drive does.
    auto pick = [&](int index) { return fixture.AnswerMessage([&] { Q_EMIT BoxOf(drives)->activated(index); }); };
    EXPECT_FALSE(pick(rowOf(free[1])));
    ASSERT_EQ(form.DirectoryListBox1->Directory(), std::string(1, NormalDriveLetter(free[1])) + ":\\");
    ASSERT_TRUE(PrivateMedia::Unmount("STICK1"));
    ASSERT_TRUE(PrivateMedia::Unmount("STICK2"));
    ASSERT_TRUE(PrivateMedia::Unmount("STICK3"));
    EXPECT_TRUE(ShowsRows(drives, InLetterOrder(before + QStringList{row(free[1], "STICK2")})));
    const int sub = form.DirectoryListBox1->ItemCount() - 1;
    ASSERT_EQ(form.DirectoryListBox1->ItemText(sub), "SUB");
    std::optional<ShownMessage> shown = fixture.AnswerMessage([&] {
        form.DirectoryListBox1->SetItemIndex(sub);
        QTest::keyClick(form.DirectoryListBox1->findChild<QListView*>(), Qt::Key_Enter);
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "I/O error 21.");
    EXPECT_FALSE(pick(rowOf(free[1]))) << "picking the drive shown fires nothing";

    // Once another drive is picked, it is gone.
    EXPECT_FALSE(pick(0));
    EXPECT_EQ(Rows(drives), before);
}

}  // namespace
