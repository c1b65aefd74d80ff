// What a form class publishes, as the build lists it from the header, and
// how the reader binds it: the same table and the same binding on both
// platforms.
#include "form_reader_platform.h"
#include "published.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> FieldNames(const PublishedMembers& members)
{
    std::vector<std::string> names;
    for (const PublishedField& field : members.fields)
        names.push_back(field.name);
    return names;
}

std::vector<std::string> MethodNames(const PublishedMembers& members)
{
    std::vector<std::string> names;
    for (const PublishedMethod& method : members.methods)
        names.push_back(method.name);
    return names;
}

const PublishedField& Field(const PublishedMembers& members, const std::string& name)
{
    for (const PublishedField& field : members.fields)
        if (field.name == name)
            return field;
    throw std::logic_error("no field " + name);
}

TEST(Published, ListsTheHeadersFieldsAndHandlersInTheirOrder)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    const PublishedMembers& members = form->Published();
    EXPECT_STREQ(members.className, "TTestForm");
    EXPECT_EQ(FieldNames(members), (std::vector<std::string>{"Files", "Folders", "DriveBox", "Button"}));
    EXPECT_EQ(MethodNames(members), (std::vector<std::string>{"FoldersChange", "DriveBoxChange", "ButtonClick"}))
        << "the __published section's handlers, not Handle, declared after it";
    EXPECT_EQ(&members, &form->Published()) << "one table per class, made once";
}

TEST(Published, FieldTakesOnlyAComponentOfItsClass)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    platform.Apply(*form, Description());
    TControl& button = *form->Button;
    TControl& files = *form->Files;
    form->Files = nullptr;
    EXPECT_FALSE(Field(form->Published(), "Files").bind(*form, button));
    EXPECT_EQ(form->Files, nullptr) << "nothing stored for a component of another class";
    EXPECT_TRUE(Field(form->Published(), "Files").bind(*form, files));
    EXPECT_EQ(form->Files, &files);
}

// The bound handler is a plain call: what it throws reaches whoever fired
// the event, which on each platform is the one road from the toolkit that
// catches it (the signal path on Qt, the dispatcher on Windows).
TEST(Published, HandlerIsCalledOnTheFormAndPassesOnWhatItThrows)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    platform.Apply(*form, Description());
    form->reaction = [] { throw EInOutError(21); };
    try {
        form->DriveBox->OnChange(form->DriveBox);
        ADD_FAILURE() << "the handler's exception did not come through";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 21);
    }
    EXPECT_EQ(form->fired, std::vector<std::string>{"DriveBox"});
}

}  // namespace
