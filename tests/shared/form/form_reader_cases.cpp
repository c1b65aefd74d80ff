// The form reader's cases, the same on both platforms: what a description
// binds, and what is wrong with a broken one, named at its line.
#include "form_reader_platform.h"
#include "form_text.h"

#include <gtest/gtest.h>

// The smallest description that binds every field and handler of the test form.
std::string Description(const std::string& extra, const std::string& button)
{
    return "object TestForm: TTestForm\n"
           "  Caption = 'It''s'#32'here'\n" +
           extra +
           "  object Files: TFileListBox\n  end\n"
           "  object Folders: TDirectoryListBox\n    OnChange = FoldersChange\n  end\n"
           "  object DriveBox: TDriveComboBox\n    OnChange = DriveBoxChange\n  end\n"
           "  object " + button + "\n    OnClick = ButtonClick\n  end\n"
           "end\n";
}

// The description with a line added to the component's own properties.
std::string WithComponentLine(const std::string& component, const std::string& line)
{
    std::string text = Description();
    // The colon and blank end the name, so a component whose name merely begins with this one is
    // not taken for it. The component has to be in the description, since the insertion is counted
    // from its header.
    const std::string header = "object " + component + ": ";
    text.insert(text.find('\n', text.find(header)) + 1, "    " + line + "\n");
    return text;
}

namespace {

// Gives the message of the failure, or an empty string when the description was taken, which then
// fails the callers' search for the expected text. The form belongs to the caller, who can still
// look at it after the failure. Anything thrown that is not an Exception passes through and fails
// the test.
std::string ErrorOf(FormReaderPlatform& platform, TTestForm& form, const std::string& text)
{
    try {
        platform.Apply(form, text);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(FormReader, BindsFieldsHandlersAndStrings)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    platform.Apply(*form, Description());
    // The doubled quote stands for one quote and #32 for the character of that number, a blank;
    // the three pieces join into one string.
    EXPECT_EQ(form->Caption(), "It's here");
    // The lines below go through this pointer, so the test stops here if the field was not bound.
    ASSERT_NE(form->Button, nullptr);
    EXPECT_EQ(form->Button->Name(), "Button");
    EXPECT_TRUE(form->Button->OnClick);
    EXPECT_TRUE(form->Folders->OnChange);
    EXPECT_TRUE(form->DriveBox->OnChange);
    // That OnClick is set does not tell which handler it holds. The click runs it, and the handler
    // leaves its sender's name in fired.
    form->Button->Click();
    EXPECT_EQ(form->fired, std::vector<std::string>{"Button"}) << "the handler bound by name";
}

TEST(FormReader, BrokenDescriptionNamesWhatIsWrong)
{
    struct Case { const char* what; std::string text; std::string message; };
    const Case cases[] = {
        {"unknown class", Description("", "Button: TBitBtn"), "line 11: unknown class TBitBtn"},
        {"unknown property", Description("  Colour = 5\n"), "line 3: unknown property Colour of TTestForm"},
        {"unknown nested property", Description("  Font.Size = 5\n"), "unknown property Font.Size of TTestForm"},
        {"unknown constant", Description("  Font.Color = clPurple\n"), "unknown value clPurple for Font.Color"},
        {"wrong value type", Description("  Left = 'x'\n"), "line 3: invalid value for Left"},
        {"read-only property", Description("  Font = 5\n"), "line 3: property Font cannot be set"},
        {"no such field", Description("", "Button3: TButton"), "TTestForm has no field Button3"},
        {"field of another class", Description("", "Button: TFileListBox"), "field Button is not of class TFileListBox"},
        {"no such handler", std::string(Description()).replace(Description().find("ButtonClick"), 11, "Button9Click"),
         "TTestForm has no handler Button9Click"},
        {"unknown event", Description("  OnPaint = ButtonClick\n"), "unknown event OnPaint of TTestForm"},
        {"description of another form", "object Form2: TForm2\nend\n", "the description is of TForm2, not of TTestForm"},
        {"missing end", "object TestForm: TTestForm\n  Left = 1\n", "line 3: 'end' expected for TestForm"},
        {"unterminated string", "object TestForm: TTestForm\n  Caption = 'abc\nend\n", "line 2: unterminated string"},
        {"text after end", Description() + "junk\n", "text after the last end"},
        {"duplicate component",
         "object TestForm: TTestForm\n object Button: TButton\n end\n object Button: TButton\n end\nend\n",
         "line 4: a second component named Button"},
    };
    FormReaderPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each row, so that nothing a broken description did before it was refused
        // reaches the next row.
        auto form = platform.NewForm();
        const std::string message = ErrorOf(platform, *form, c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << "got \"" << message << "\"";
        EXPECT_TRUE(message.starts_with("Form description, line ")) << message;
    }
}

// Every value is checked before it is written, so a refused one is an error
// of the description at its line and leaves the property as it was.
TEST(FormReader, ValueOutsideWhatThePropertyTakesIsRefusedAtItsLine)
{
    struct Case { const char* what; std::string text; std::string message; };
    // The numbers lie just outside their ranges: 256 and -1 for a byte, 32768 and -2 for TabOrder,
    // 2147483648 for an int. 4294967295 would turn into -1 if it were cut to 32 bits first, so the
    // range has to be checked on the wider number. clWindowText is a constant the reader knows,
    // yet its value of -2147483640 is no charset: constants go through the same check as written
    // numbers.
    const Case cases[] = {
        {"unknown font style", Description("  Font.Style = [fsBold, fsWavy]\n"),
         "line 3: unknown value fsWavy for Font.Style"},
        {"font style not a set", Description("  Font.Style = fsBold\n"), "line 3: invalid value for Font.Style"},
        {"beyond int", Description("  Left = 4294967295\n"),
         "line 3: 4294967295 is out of range for Left, which takes -2147483648 to 2147483647"},
        {"below int", Description("  Top = -2147483649\n"),
         "line 3: -2147483649 is out of range for Top, which takes -2147483648 to 2147483647"},
        {"charset above a byte", Description("  Font.Charset = 256\n"),
         "line 3: 256 is out of range for Font.Charset, which takes 0 to 255"},
        {"charset below a byte", Description("  Font.Charset = -1\n"), "-1 is out of range for Font.Charset"},
        {"constant out of range", Description("  Font.Charset = clWindowText\n"),
         "-2147483640 is out of range for Font.Charset"},
        {"tab order above its range", WithComponentLine("Button", "TabOrder = 32768"),
         "line 12: 32768 is out of range for TabOrder, which takes -1 to 32767"},
        {"tab order below its range", WithComponentLine("Button", "TabOrder = -2"), "-2 is out of range for TabOrder"},
        {"item height beyond int", WithComponentLine("Files", "ItemHeight = 2147483648"),
         "line 4: 2147483648 is out of range for ItemHeight"},
    };
    FormReaderPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = platform.NewForm();
        // Taken before the description is applied, so the test need not know where a new form is
        // placed.
        const int left = form->Left(), top = form->Top();
        const std::string message = ErrorOf(platform, *form, c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << "got \"" << message << "\"";
        EXPECT_TRUE(message.starts_with("Form description, line ")) << message;
        EXPECT_EQ(form->Left(), left) << "nothing of the refused value was written";
        EXPECT_EQ(form->Top(), top);
        EXPECT_EQ(form->Font()->Style(), TFont::TFontStyles());
        // The charset a new form's font has. A refused value cut to a byte would show here: 256
        // would leave 0, and -1 would leave 255.
        EXPECT_EQ(form->Font()->Charset(), 1);
    }
}

TEST(FormReader, ValuesAtTheEndsOfTheirRangeAreTaken)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    // 255 is the highest charset taken, one below the 256 refused above, and the two styles must
    // both arrive in one set.
    platform.Apply(*form, Description("  Font.Style = [fsBold, fsUnderline]\n  Font.Charset = 255\n"));
    EXPECT_EQ(form->Font()->Style(), TFont::TFontStyles(TFont::fsBold | TFont::fsUnderline));
    EXPECT_EQ(form->Font()->Charset(), 255);

    // Both ends of TabOrder's range, one step inside the refused -2 and 32768.
    for (const char* tabOrder : {"-1", "32767"}) {
        SCOPED_TRACE(tabOrder);
        auto other = platform.NewForm();
        platform.Apply(*other, WithComponentLine("Button", std::string("TabOrder = ") + tabOrder));
        EXPECT_EQ(other->Button->TabOrder(), std::stoi(tabOrder));
    }
}

TEST(FormText, ParsesValuesOfEveryKind)
{
    // The text holds one property for each kind of value, and an empty set besides. Properties
    // keep the order they are written in, which the indexes below rely on.
    const form_text::Object root = form_text::Parse(
        "object A: TA\n  N = -11\n  S = 'x'#13#10'y'\n  I = clWindowText\n  Font.Style = [fsBold, fsItalic]\n"
        "  E = []\n  object B: TB\n  end\nend\n");
    ASSERT_EQ(root.properties.size(), 5u);
    EXPECT_EQ(std::get<std::int64_t>(root.properties[0].value), -11);
    // #13 and #10 between the quoted pieces become CR and LF within a single string.
    EXPECT_EQ(std::get<AnsiString>(root.properties[1].value), "x\r\ny");
    EXPECT_EQ(std::get<form_text::Identifier>(root.properties[2].value).name, "clWindowText");
    // A dotted name stays one name here; the parser does not split it into an object and its part.
    EXPECT_EQ(root.properties[3].name, "Font.Style");
    EXPECT_EQ(std::get<form_text::Set>(root.properties[3].value), (form_text::Set{"fsBold", "fsItalic"}));
    EXPECT_TRUE(std::get<form_text::Set>(root.properties[4].value).empty());
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].className, "TB");
    // Lines count from 1: the header of A, its five properties, then the header of B.
    EXPECT_EQ(root.children[0].line, 7);
}

}  // namespace
