#include "Unit1.h"
#include "dialog_fixture.h"
#include "form_reader.h"
#include "form_text.h"

#include <gtest/gtest.h>

namespace {

// The smallest description that binds every field and handler.
std::string Description(const std::string& extra = "", const std::string& button2 = "Button2: TButton")
{
    return "object Form1: TForm1\n"
           "  Caption = 'It''s'#32'here'\n" +
           extra +
           "  object FileListBox1: TFileListBox\n  end\n"
           "  object DirectoryListBox1: TDirectoryListBox\n    OnChange = DirectoryListBox1Change\n  end\n"
           "  object DriveComboBox1: TDriveComboBox\n    OnChange = DriveComboBox1Change\n  end\n"
           "  object Button1: TButton\n    OnClick = Button1Click\n  end\n"
           "  object " + button2 + "\n    OnClick = Button2Click\n  end\n"
           "end\n";
}

std::string ErrorOf(const std::string& text)
{
    TForm1 form(nullptr);
    try {
        ApplyFormDescription(form, text);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

TEST(FormReader, BindsFieldsHandlersAndStrings)
{
    DialogFixture fixture;
    fixture.Start(fixture.cd());  // an application object and drives
    TForm1 form(nullptr);
    ApplyFormDescription(form, Description());
    EXPECT_EQ(form.Caption(), "It's here");
    EXPECT_NE(form.Button2, nullptr);
    EXPECT_EQ(form.Button2->objectName(), "Button2");
    EXPECT_TRUE(form.Button2->OnClick);
    EXPECT_TRUE(form.DirectoryListBox1->OnChange);
}

TEST(FormReader, BrokenDescriptionNamesWhatIsWrong)
{
    DialogFixture fixture;
    fixture.Start(fixture.cd());
    struct Case { const char* what; std::string text; std::string message; };
    const Case cases[] = {
        {"unknown class", Description("", "Button2: TBitBtn"), "line 14: unknown class TBitBtn"},
        {"unknown property", Description("  Colour = 5\n"), "line 3: unknown property Colour of TForm1"},
        {"unknown nested property", Description("  Font.Size = 5\n"), "unknown property Font.Size of TForm1"},
        {"unknown constant", Description("  Font.Color = clPurple\n"), "unknown value clPurple for Font.Color"},
        {"wrong value type", Description("  Left = 'x'\n"), "line 3: invalid value for Left"},
        {"no such field", Description("", "Button3: TButton"), "TForm1 has no field Button3"},
        {"field of another class", Description("", "Button2: TFileListBox"), "field Button2 is not of class TFileListBox"},
        {"no such handler", std::string(Description()).replace(Description().find("Button2Click"), 12, "Button9Click"),
         "TForm1 has no handler Button9Click"},
        {"unknown event", Description("  OnPaint = Button1Click\n"), "unknown event OnPaint of TForm1"},
        {"description of another form", "object Form2: TForm2\nend\n", "the description is of TForm2, not of TForm1"},
        {"missing end", "object Form1: TForm1\n  Left = 1\n", "line 3: 'end' expected for Form1"},
        {"unterminated string", "object Form1: TForm1\n  Caption = 'abc\nend\n", "line 2: unterminated string"},
        {"text after end", Description() + "junk\n", "text after the last end"},
        {"duplicate component", "object Form1: TForm1\n object Button1: TButton\n end\n object Button1: TButton\n end\nend\n",
         "line 4: a second component named Button1"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": got \"" << message << "\"";
        EXPECT_TRUE(message.starts_with("Form description, line ")) << c.what << ": " << message;
    }
}

// Found by fuzzing: an outer size near the end of the int range overflowed
// when the frame was taken off it.
TEST(FormReader, ExtremeNumbersAreHarmless)
{
    DialogFixture fixture;
    fixture.Start(fixture.cd());
    const std::string list = "object FileListBox1: TFileListBox\n";
    for (const char* property : {"Left", "Top", "Width", "Height", "PixelsPerInch", "TextHeight", "Font.Height",
                                 "FileListBox1.Left", "FileListBox1.ItemHeight"})
        for (const char* number : {"-2147483648", "2147483647", "0"}) {
            TForm1 form(nullptr);
            std::string text = Description();
            const std::string_view name(property);
            if (name.starts_with("FileListBox1."))
                text.insert(text.find(list) + list.size(), "    " + std::string(name.substr(13)) + " = " + number + "\n");
            else
                text.insert(text.find('\n') + 1, "  " + std::string(name) + " = " + number + "\n");
            try {
                ApplyFormDescription(form, text);
            } catch (const Exception& e) {
                ADD_FAILURE() << property << " = " << number << ": " << e.Message();
            }
            EXPECT_GE(form.width(), 0);
            EXPECT_LE(form.width(), QWIDGETSIZE_MAX);
            EXPECT_GE(form.height(), 0);
            EXPECT_LE(form.height(), QWIDGETSIZE_MAX);
        }
}

TEST(FormText, ParsesValuesOfEveryKind)
{
    const form_text::Object root = form_text::Parse(
        "object A: TA\n  N = -11\n  S = 'x'#13#10'y'\n  I = clWindowText\n  Font.Style = [fsBold, fsItalic]\n"
        "  E = []\n  object B: TB\n  end\nend\n");
    ASSERT_EQ(root.properties.size(), 5u);
    EXPECT_EQ(std::get<std::int64_t>(root.properties[0].value), -11);
    EXPECT_EQ(std::get<AnsiString>(root.properties[1].value), "x\r\ny");
    EXPECT_EQ(std::get<form_text::Identifier>(root.properties[2].value).name, "clWindowText");
    EXPECT_EQ(root.properties[3].name, "Font.Style");
    EXPECT_EQ(std::get<form_text::Set>(root.properties[3].value), (form_text::Set{"fsBold", "fsItalic"}));
    EXPECT_TRUE(std::get<form_text::Set>(root.properties[4].value).empty());
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].className, "TB");
    EXPECT_EQ(root.children[0].line, 7);
}

}  // namespace
