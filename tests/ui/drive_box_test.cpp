// The drive box following optical drives and their discs, told by a device
// monitor that the tests feed as udev would.
#include "described_images.h"
#include "dialog_fixture.h"
#include "fake_device_monitor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reads the item text held by the combo box inside the drive box, not what gets painted;
// NotingStyle below catches the painted text.
QStringList Rows(TDriveComboBox* drives)
{
    auto* box = drives->findChild<QComboBox*>();
    QStringList rows;
    for (int row = 0; row < box->count(); ++row)
        rows << box->itemText(row);
    return rows;
}

// A machine whose tables the test changes: root on vda and an empty
// optical drive sr0, with a monitor that says when sr devices change.
struct DiscMachine
{
    std::vector<mount_table::Mount> mounts = {{"254:0", "/", "ext4"}};
    std::vector<mount_table::OpticalDevice> opticalDevices = {{"sr0", "11:0"}};
    std::map<std::string, std::string> labels;
    std::shared_ptr<FakeDeviceMonitor> monitor = std::make_shared<FakeDeviceMonitor>();

    // The three lists are copied as they stand now, while the lambdas read the machine when they
    // are called. A later change to the machine therefore reaches the box only when it rereads,
    // and the machine must stay at its address as long as they may be called.
    HostTables Tables(const std::string& startFolder)
    {
        HostTables tables;
        tables.mounts = mounts;
        tables.opticalDevices = opticalDevices;
        tables.labels = labels;
        tables.rereadMounts = [this] { return mounts; };
        tables.currentDirectory = startFolder;
        // Each reread builds fresh tables that carry a reread of their own, so the box can ask
        // again after every piece of news.
        tables.reread = [this, startFolder] { return Tables(startFolder); };
        // Hands out the machine's one monitor, so that what Tell feeds arrives at whoever opened
        // it.
        tables.openDeviceMonitor = [this] { return monitor; };
        return tables;
    }
    // Label and mount are tied to the drive by its device number, 11:0 for sr0. Only the tables
    // change here; the box hears of it through Tell.
    void InsertDisc(const std::string& label, const std::string& mountPoint)
    {
        labels["11:0"] = label;
        mounts.push_back({"11:0", mountPoint, "iso9660"});
    }
    void Eject()
    {
        // The drive itself stays in opticalDevices, so its row remains as a bare "d:" once the
        // label and the mounts are gone.
        labels.erase("11:0");
        std::erase_if(mounts, [](const auto& mount) { return mount.device == "11:0"; });
    }
    // Tells the box, and waits until it has taken the news.
    bool Tell(const std::string& device)
    {
        monitor->Feed(device);
        // The wait runs the event loop, which lets the box notice the descriptor. True means that
        // the news was taken, not that the rows have changed, so tests follow up with ShowsRows;
        // false means a minute went by.
        return QTest::qWaitFor([this] { return !monitor->Waiting(); }, 60000);
    }
};

// Waits for the box to show those rows: news that comes soon after other
// news is looked at once a short pause is over.
::testing::AssertionResult ShowsRows(TDriveComboBox* drives, const QStringList& expected)
{
    // Returns as soon as the rows match, so only a failing test waits out the full minute.
    if (QTest::qWaitFor([&] { return Rows(drives) == expected; }, 60000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows " << Rows(drives).join(" | ").toStdString();
}

TEST(DriveBox, DiscEventsUpdateTheLabelAndTheListsStay)
{
    DialogFixture fixture;
    DiscMachine machine;
    const std::string start = fixture.cd() + "/OTHER";
    TForm1& form = fixture.StartWith(machine.Tables(start));
    ASSERT_EQ(Rows(form.DriveComboBox1), QStringList({"c:", "d:"}));

    machine.InsertDisc("WIN98 SE", fixture.cd());
    // The disc is already in the tables, so a box that wrongly reread on this news would show its
    // label and fail the next check.
    ASSERT_TRUE(machine.Tell("sda1"));
    EXPECT_EQ(Rows(form.DriveComboBox1), QStringList({"c:", "d:"})) << "news of other devices is not looked at";
    ASSERT_TRUE(machine.Tell("sr0"));
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d: [WIN98 SE]"}));
    // The disc is mounted on the parent of the start folder, so by path that folder now lies on
    // d:, yet the box must stay on C.
    EXPECT_EQ(form.DriveComboBox1->Drive(), 'C') << "the box stays on its drive";
    EXPECT_EQ(form.DirectoryListBox1->Directory(), fixture.FolderPathOf(start));

    machine.Eject();
    ASSERT_TRUE(machine.Tell("sr0"));
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d:"}));

    machine.opticalDevices.push_back({"sr1", "11:1"});
    ASSERT_TRUE(machine.Tell("sr1"));
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d:", "e:"})) << "a drive plugged in later";
}

TEST(DriveBox, ADiscImagesNameShowsOnceReadInTheBackground)
{
    DialogFixture fixture;
    DescribedImages images;
    images.ServeImage(fixture.cd());
    auto labels = std::make_shared<ImageLabels>(ImageLabels::Reading::InBackground, images.places);
    // Serves both as the first tables and as the reread. The labels object is shared between them,
    // so a name read in the background for one is there for the next.
    const auto tables = [&] {
        HostTables tables;
        tables.mounts = {{"254:0", "/", "ext4"}, images.Fuse(fixture.cd(), images.user)};
        // The capture copies the tables before this member is assigned, so the copy holds the
        // mounts and no closure of its own.
        tables.rereadMounts = [tables] { return tables.mounts; };
        tables.imageLabels = labels;
        tables.user = images.user;
        tables.currentDirectory = "/";
        return tables;
    };
    HostTables start = tables();
    start.reread = tables;
    TForm1& form = fixture.StartWith(start);
    // The folder's name until the image is read, which the box does not wait for.
    const QString folder = QString::fromStdString(fixture.cd().substr(fixture.cd().rfind('/') + 1));
    const QStringList before = Rows(form.DriveComboBox1);
    // Both rows are right, since the background read may finish before or after the rows are first
    // looked at.
    EXPECT_TRUE(before == QStringList({"c:", "d: [" + folder + "]"}) || before == QStringList({"c:", "d: [W98 SE]"}))
        << before.join(" | ").toStdString();
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d: [W98 SE]"}));
}

TEST(DriveBox, DiscPutInTheOpenDriveLeavesTheIndicator)
{
    DialogFixture fixture;
    DiscMachine machine;
    // Mounted on the start folder itself, the disc makes the box open on D: at its root.
    machine.InsertDisc("OTHER", fixture.cd() + "/OTHER");
    TForm1& form = fixture.StartWith(machine.Tables(fixture.cd() + "/OTHER"));
    ASSERT_EQ(form.DirectoryListBox1->Directory(), "D:\\");
    ASSERT_EQ(form.FileListBox1->Items->Count(), 0);

    machine.Eject();
    ASSERT_TRUE(machine.Tell("sr0"));
    machine.InsertDisc("WIN98 SE", fixture.cd() + "/WIN98");  // holds PRECOPY2.CAB
    ASSERT_TRUE(machine.Tell("sr0"));
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d: [WIN98 SE]"}));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\");
    // A file list read again would count PRECOPY2.CAB, so zero shows that the old listing was
    // kept.
    EXPECT_EQ(form.FileListBox1->Items->Count(), 0) << "the indicator is not refreshed on its own";
}

TEST(DriveBox, AfterAFailedChangeTheDiscArrivingFiresNothing)
{
    DialogFixture fixture;
    DiscMachine machine;
    const std::string start = fixture.cd() + "/WIN98";
    TForm1& form = fixture.StartWith(machine.Tables(start));
    auto* box = form.DriveComboBox1->findChild<QComboBox*>();
    // Emits the signal that Qt sends when the user picks a row. The result is the message that
    // came up, or empty if there was none.
    auto pick = [&](int index) { return fixture.AnswerMessage([&] { Q_EMIT box->activated(index); }); };
    // Row 1 is d:, which has no disc mounted yet.
    std::optional<ShownMessage> shown = pick(1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "I/O error 21.");

    machine.InsertDisc("WIN98 SE", fixture.cd());
    ASSERT_TRUE(machine.Tell("sr0"));
    EXPECT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d: [WIN98 SE]"}));
    EXPECT_EQ(box->currentText(), "d: [WIN98 SE]") << "the box still shows the failed drive";
    // The box already stands on d: although the change failed, so this pick is no change, and the
    // directory list keeps its folder even with a disc present.
    EXPECT_FALSE(pick(1)) << "picking it again fires nothing";
    EXPECT_EQ(form.DirectoryListBox1->Directory(), fixture.FolderPathOf(start));

    // Going by c: makes the next pick of d: a real change, which now finds the disc.
    EXPECT_FALSE(pick(0));
    EXPECT_FALSE(pick(1));
    EXPECT_EQ(form.DirectoryListBox1->Directory(), "D:\\");
}

// A style that notes each text it draws for the box and its drop-down.
class NotingStyle : public QProxyStyle
{
public:
    // Notes the text first and then passes the call on, so the widgets are painted as usual.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // The cast gives null for options of another kind. The element is checked too, because one
        // kind of option can serve several elements.
        if (const auto* label = qstyleoption_cast<const QStyleOptionComboBox*>(option);
            label && element == CE_ComboBoxLabel)
            drawn << label->currentText;
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            item && element == CE_ItemViewItem)
            drawn << item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const in QStyle.
    mutable QStringList drawn;
};

// A started form whose d: row is far too long for the box: a label of 200 letters W, on a disc
// mounted above the start folder. The form and box pointers are set by the constructor and lead
// into what the fixture started.
struct LongLabel
{
    DialogFixture fixture;
    DiscMachine machine;
    TForm1* form = nullptr;
    QComboBox* box = nullptr;

    LongLabel()
    {
        machine.InsertDisc(std::string(200, 'W'), fixture.cd());
        form = &fixture.StartWith(machine.Tables(fixture.cd() + "/WIN98"));
        box = form->DriveComboBox1->findChild<QComboBox*>();
    }
};

TEST(DriveBox, LongLabelIsCutWithAnEllipsisInTheBoxAndTheDropDown)
{
    LongLabel drives;
    QComboBox* box = drives.box;
    // Puts the long row into the closed box; no message may come up on the way.
    ASSERT_TRUE(drives.fixture.AnswerMessage([&] { drives.form->DriveComboBox1->SetDrive('D'); }) == std::nullopt);
    NotingStyle style;
    box->setStyle(&style);
    // A style set on a widget does not pass to its children, so the view needs it as well.
    box->view()->setStyle(&style);
    const QString ellipsis(QChar(0x2026));

    // Grabbing paints the widget at once, which fills the noted texts without waiting for a paint
    // event.
    box->grab();
    ASSERT_FALSE(style.drawn.isEmpty());
    EXPECT_TRUE(style.drawn.last().startsWith("d: [WWW")) << style.drawn.last().toStdString();
    EXPECT_TRUE(style.drawn.last().endsWith(ellipsis + "]")) << style.drawn.last().toStdString();
    EXPECT_LT(box->fontMetrics().horizontalAdvance(style.drawn.last()), box->width());

    // The closed box drew a "d: [" text too, which would spoil the count of one below.
    style.drawn.clear();
    box->showPopup();
    box->view()->viewport()->grab();
    EXPECT_TRUE(style.drawn.contains("c:"));
    ASSERT_EQ(style.drawn.filter("d: [").size(), 1);
    const QString row = style.drawn.filter("d: [").front();
    EXPECT_TRUE(row.endsWith(ellipsis + "]")) << row.toStdString();
    EXPECT_LT(box->fontMetrics().horizontalAdvance(row), box->view()->width());
    box->hidePopup();
    // setStyle takes no ownership, and the local style is destroyed before the widgets in drives,
    // so both must let go of it first.
    box->setStyle(nullptr);
    box->view()->setStyle(nullptr);
}

TEST(DriveBox, DropDownGrowsForLongLabelsOnlyToItsBound)
{
    LongLabel drives;
    drives.box->showPopup();
    // The view sits in a popup window of its own, whose width is that of the whole drop-down.
    const int width = drives.box->view()->window()->width();
    EXPECT_GT(width, drives.box->width()) << "wider than the box, for what more it can show";
    // A box 150 pixels wide, for example, may open a drop-down of 151 to 300 pixels.
    EXPECT_LE(width, 2 * drives.box->width());
    drives.box->hidePopup();
}

TEST(DriveBox, DriveAddedWhileTheDropDownIsOpenShowsAtOnce)
{
    DialogFixture fixture;
    DiscMachine machine;
    TForm1& form = fixture.StartWith(machine.Tables(fixture.cd() + "/WIN98"));
    auto* box = form.DriveComboBox1->findChild<QComboBox*>();
    box->showPopup();
    // The drives must arrive while the popup is really on screen, not while it is still opening.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box->view()->window(), 60000));

    for (const char* device : {"sr1", "sr2"}) {
        // The third character is the drive's digit, so "sr1" becomes 11:1 and "sr2" becomes 11:2;
        // this holds for single digits only.
        machine.opticalDevices.push_back({device, std::string("11:") + device[2]});
        ASSERT_TRUE(machine.Tell(device));
    }
    ASSERT_TRUE(ShowsRows(form.DriveComboBox1, {"c:", "d:", "e:", "f:"}));
    QAbstractItemView* view = box->view();
    EXPECT_TRUE(view->isVisible()) << "the drop-down stays open";
    for (int row = 0; row < box->count(); ++row) {
        SCOPED_TRACE(row);
        // Each row must lie wholly inside the viewport. A popup that kept its height for two rows
        // would leave the added ones to be scrolled to.
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(box->model()->index(row, 0))))
            << "the row is out of sight";
    }
    box->hidePopup();
}

}  // namespace
