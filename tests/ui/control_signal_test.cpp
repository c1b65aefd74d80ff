// What a control's Qt signals start reaches component code through the
// application that created the form: what it throws is shown, never let into
// Qt, and a Halt ends the loop. The global Application is never set here.
#include "directory_rows.h"
#include "process_exit.h"
#include "shown_message.h"
#include "test_form_fixture.h"

#include <QComboBox>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The ways a user starts component code, each from a Qt signal.
struct Trigger
{
    const char* what;
    const char* component;  // whose event fires
    std::function<void(TTestForm&)> act;
};

QListView* FolderView(TTestForm& form)
{
    return form.Folders->findChild<QListView*>();
}

const std::vector<Trigger>& Triggers()
{
    static const std::vector<Trigger> triggers = {
        {"click on the button", "Button",
         [](TTestForm& form) { QTest::mouseClick(form.Button->focusProxy(), Qt::LeftButton); }},
        {"Space on the button", "Button",
         [](TTestForm& form) { QTest::keyClick(form.Button->focusProxy(), Qt::Key_Space); }},
        {"drive picked in the box", "DriveBox",
         [](TTestForm& form) { Q_EMIT form.DriveBox->findChild<QComboBox*>()->activated(1); }},
        {"Enter on a folder", "Folders",
         [](TTestForm& form) {
             form.Folders->SetItemIndex(RowNamed(*form.Folders, "SUB"));
             QTest::keyClick(FolderView(form), Qt::Key_Return);
         }},
        {"double-click on a folder", "Folders",
         [](TTestForm& form) {
             QListView* view = FolderView(form);
             const QPoint at = view->visualRect(view->model()->index(RowNamed(*form.Folders, "SUB"), 0)).center();
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
         }},
    };
    return triggers;
}

TEST(ControlSignal, WhatComponentCodeThrowsIsShownAndTheLoopGoesOn)
{
    // With the global set, a message shown through it could pass for one shown through the form's
    // own application.
    ASSERT_EQ(Application, nullptr);
    for (const Trigger& trigger : Triggers()) {
        SCOPED_TRACE(trigger.what);
        TestFormFixture fixture;
        TTestForm& form = fixture.Create();
        form.reaction = [] { throw EInOutError(21); };
        // The box is modal and would block the test, so the trigger runs inside AnswerMessage,
        // which closes it and reports what it showed.
        std::optional<ShownMessage> shown = AnswerMessage([&] { trigger.act(form); });
        ASSERT_TRUE(shown) << "no message box";
        EXPECT_EQ(shown->text, "I/O error 21.");
        EXPECT_EQ(shown->title, "testform") << "the title of the form's own application";
        EXPECT_EQ(shown->icon, QMessageBox::Critical);
        EXPECT_EQ(form.fired, std::vector<std::string>{trigger.component});
        EXPECT_TRUE(form.isVisible());
    }
}

TEST(ControlSignal, ExceptionOutsideTheFamilyIsShownToo)
{
    TestFormFixture fixture;
    TTestForm& form = fixture.Create();
    form.reaction = [] { throw std::runtime_error("not an Exception"); };
    std::optional<ShownMessage> shown = AnswerMessage([&] { Triggers().front().act(form); });
    ASSERT_TRUE(shown);
    // The text is that of what() with a full stop added.
    EXPECT_EQ(shown->text, "not an Exception.");
}

TEST(ControlSignal, HaltFromComponentCodeEndsTheLoopWithItsStatus)
{
    for (const Trigger& trigger : Triggers()) {
        SCOPED_TRACE(trigger.what);
        TestFormFixture fixture;
        TTestForm& form = fixture.Create();
        form.reaction = [] { Halt(3); };
        // Run blocks, so the trigger is queued beforehand and fires once the loop is running.
        QTimer::singleShot(0, [&] {
            trigger.act(form);
            form.close();  // so that a trigger that fails ends the loop too
        });
        try {
            // The Halt is not thrown through Qt's loop but comes out of Run as a ProcessExit. The
            // form is closed after the trigger as well, and the status 3 must survive that.
            fixture.application().Run();
            ADD_FAILURE() << "the loop ended without the Halt";
        } catch (const ProcessExit& exit) {
            EXPECT_EQ(exit.Status(), 3);
        }
        EXPECT_EQ(form.fired, std::vector<std::string>{trigger.component});
    }
}

}  // namespace
