// The classes a description may create, and the properties each publishes:
// its own and its ancestors', the same on both platforms.
#include "component_classes.h"
#include "form_reader_platform.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// dynamic_cast gives null for a control of another class, so the answer is true for Control and
// for classes derived from it. Being a template, it makes one plain function per class, whose
// address a table row can hold.
template <typename Control>
bool Is(const TControl* control)
{
    return dynamic_cast<const Control*>(control) != nullptr;
}

TEST(ComponentClasses, EachMakesAComponentOfItsClassOnTheForm)
{
    struct Case { const char* name; bool (*is)(const TControl*); };
    const Case cases[] = {
        {"TButton", Is<TButton>},
        {"TDriveComboBox", Is<TDriveComboBox>},
        {"TDirectoryListBox", Is<TDirectoryListBox>},
        {"TFileListBox", Is<TFileListBox>},
    };
    FormReaderPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each row, so that Controls() cannot hold a component left by the row
        // before.
        auto form = platform.NewForm();
        const ComponentClass* known = FindComponentClass(c.name);
        ASSERT_NE(known, nullptr);
        TControl* made = known->make(*form);
        EXPECT_TRUE(c.is(made));
        const std::vector<TControl*> controls = form->Controls();
        EXPECT_NE(std::find(controls.begin(), controls.end(), made), controls.end()) << "on the form, which owns it";
    }
}

TEST(ComponentClasses, OnlyTheLibrarysComponentsByTheirExactNames)
{
    // "tbutton" differs from a known name in case alone and "TButton " in one trailing blank: the
    // lookup must neither fold case nor trim.
    for (const char* name : {"TForm", "TTestForm", "TBitBtn", "tbutton", "TButton ", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindComponentClass(name), nullptr);
    }
}

TEST(ComponentClasses, PropertiesAreTheClasssOwnAndItsAncestors)
{
    struct Case { const char* owner; const char* property; bool published; };
    // An empty owner stands for the form itself. The false rows mark the limits: a property of one
    // class does not show up on its sibling, and PixelsPerInch belongs to the form alone.
    const Case cases[] = {
        {"TFileListBox", "Mask", true},         {"TFileListBox", "ItemHeight", true},
        {"TFileListBox", "TabOrder", true},     {"TFileListBox", "Font.Height", true},
        {"TDirectoryListBox", "ItemHeight", true}, {"TDirectoryListBox", "Mask", false},
        {"TButton", "Caption", true},           {"TButton", "ItemHeight", false},
        {"TDriveComboBox", "Left", true},       {"TDriveComboBox", "Caption", false},
        {"", "Caption", true},                  {"", "PixelsPerInch", true},
        {"", "Font.Style", true},               {"", "TabOrder", false},
        {"TButton", "PixelsPerInch", false},    {"TButton", "Font.Size", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*c.owner ? c.owner : "the form") + "." + c.property);
        // The class found is used without a null check, so an owner named in the table has to be
        // one that FindComponentClass knows.
        const PublishedProperties& properties =
            *c.owner ? FindComponentClass(c.owner)->properties : FormProperties();
        EXPECT_EQ(properties.count(c.property), c.published ? 1u : 0u);
    }
}

TEST(ComponentClasses, TheFontItselfIsNotSetOnlyItsParts)
{
    for (const PublishedProperties* properties : {&FormProperties(), &FindComponentClass("TButton")->properties}) {
        ASSERT_EQ(properties->count("Font"), 1u);
        // Font is in the table with an empty setter, which lets the reader answer "cannot be set"
        // instead of "unknown property".
        EXPECT_FALSE(properties->at("Font").set);
        EXPECT_TRUE(properties->at("Font.Name").set);
    }
}

}  // namespace
