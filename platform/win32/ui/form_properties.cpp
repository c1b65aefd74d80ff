/*
 * Maps the property names of a form description to setters, in tables grouped by control class.
 * FindFormProperty searches the groups that fit a control and returns an entry, whose function
 * converts and checks the value before it calls the setter. A value of the wrong kind, an unknown
 * name or a number out of range raises Exception naming the property. The tables are built on
 * first use and kept until the process ends, so the pointers handed out stay valid.
 */
#include "form_properties.h"

#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <climits>
#include <map>
#include <vector>

namespace {

using form_text::Identifier;

// Named constants a description may use as values.
const std::map<AnsiString, int>& Constants()
{
    // Looked up without regard to the property: clBlack is accepted wherever a number is, and
    // gives 0.
    static const std::map<AnsiString, int> constants = {
        {"clWindowText", clWindowText}, {"clBlack", clBlack}, {"DEFAULT_CHARSET", 1}, {"ANSI_CHARSET", 0}};
    return constants;
}

[[noreturn]] void Invalid(const AnsiString& name)
{
    throw Exception("invalid value for " + name);
}

// Takes a literal or a named constant and compares it as a long long, before narrowing, so that a
// large literal cannot wrap into the range. For Font.Charset, 255 passes and 256 raises "256 is
// out of range for Font.Charset, which takes 0 to 255". The limits must themselves fit an int.
int Number(const form_text::Value& value, const AnsiString& name, long long min, long long max)
{
    long long number = 0;
    if (auto* literal = std::get_if<std::int64_t>(&value)) {
        number = *literal;
    } else if (auto* identifier = std::get_if<Identifier>(&value)) {
        auto constant = Constants().find(identifier->name);
        if (constant == Constants().end())
            throw Exception("unknown value " + identifier->name + " for " + name);
        number = constant->second;
    } else {
        Invalid(name);
    }
    if (number < min || number > max)
        throw Exception(std::to_string(number) + " is out of range for " + name + ", which takes " +
                        std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(number);
}

// The reference points into the value and lasts no longer than it does.
const AnsiString& Text(const form_text::Value& value, const AnsiString& name)
{
    auto* text = std::get_if<AnsiString>(&value);
    if (!text)
        Invalid(name);
    return *text;
}

// Joins the elements' bits: fsBold with fsUnderline gives 1 | 4 = 5. An empty set gives 0, which
// clears the style, and a repeated element changes nothing.
int Styles(const form_text::Value& value, const AnsiString& name)
{
    static const std::map<AnsiString, int> styles = {{"fsBold", TFont::fsBold},
                                                     {"fsItalic", TFont::fsItalic},
                                                     {"fsUnderline", TFont::fsUnderline},
                                                     {"fsStrikeOut", TFont::fsStrikeOut}};
    auto* set = std::get_if<form_text::Set>(&value);
    if (!set)
        Invalid(name);
    int bits = 0;
    for (const AnsiString& element : *set) {
        auto style = styles.find(element);
        if (style == styles.end())
            throw Exception("unknown value " + element + " for " + name);
        bits |= style->second;
    }
    return bits;
}

// The cast to Control is unchecked, so an entry made here belongs only in a group whose test
// admits nothing but that class and those derived from it.
template <typename Control>
FormProperty Integer(void (Control::*setter)(int), long long min = INT_MIN, long long max = INT_MAX)
{
    return {[=](TControl& c, const form_text::Value& v, const AnsiString& name) {
        (static_cast<Control&>(c).*setter)(Number(v, name, min, max));
    }};
}

template <typename Control>
FormProperty String(void (Control::*setter)(const AnsiString&))
{
    return {[=](TControl& c, const form_text::Value& v, const AnsiString& name) {
        (static_cast<Control&>(c).*setter)(Text(v, name));
    }};
}

FormProperty FontInteger(void (TFont::*setter)(int), long long min = INT_MIN, long long max = INT_MAX)
{
    return {[=](TControl& c, const form_text::Value& v, const AnsiString& name) {
        (c.Font()->*setter)(Number(v, name, min, max));
    }};
}

// A property that a description may not set.
const FormProperty kReadOnly{};

struct ClassProperties
{
    // A plain function pointer: a lambda used as the test cannot capture anything.
    bool (*is)(const TControl&);
    std::map<AnsiString, FormProperty> properties;
};

template <typename Control>
bool Is(const TControl& control)
{
    // True for derived classes as well, so a TFileListBox also gets the properties of
    // TCustomListBox.
    return dynamic_cast<const Control*>(&control) != nullptr;
}

const std::vector<ClassProperties>& Classes()
{
    // The first group fits every control. "Font" is listed with an empty entry so that it can be
    // told from an unknown name; only its dotted parts can be set. TabOrder is kept from forms by
    // its own test.
    static const std::vector<ClassProperties> classes = {
        {[](const TControl&) { return true; },
         {{"Left", Integer(&TControl::SetLeft)},
          {"Top", Integer(&TControl::SetTop)},
          {"Width", Integer(&TControl::SetWidth)},
          {"Height", Integer(&TControl::SetHeight)},
          {"Font", kReadOnly},
          {"Font.Name",
           {[](TControl& c, const form_text::Value& v, const AnsiString& name) { c.Font()->SetName(Text(v, name)); }}},
          {"Font.Height", FontInteger(&TFont::SetHeight)},
          {"Font.Color", FontInteger(&TFont::SetColor)},
          {"Font.Charset", FontInteger(&TFont::SetCharset, 0, 255)},  // a byte in the class library
          {"Font.Style",
           {[](TControl& c, const form_text::Value& v, const AnsiString& name) {
               c.Font()->SetStyle(Styles(v, name));
           }}}}},
        {[](const TControl& c) { return !Is<TForm>(c); }, {{"TabOrder", Integer(&TControl::SetTabOrder, -1, 32767)}}},
        {Is<TForm>,
         {{"Caption", String(&TForm::SetCaption)},
          {"PixelsPerInch", Integer(&TForm::SetPixelsPerInch)},
          {"TextHeight", Integer(&TForm::SetTextHeight)}}},
        {Is<TButton>, {{"Caption", String(&TButton::SetCaption)}}},
        {Is<TCustomListBox>, {{"ItemHeight", Integer(&TCustomListBox::SetItemHeight)}}},
        {Is<TFileListBox>, {{"Mask", String(&TFileListBox::SetMask)}}},
    };
    return classes;
}

}  // namespace

const FormProperty* FindFormProperty(const TControl& control, const AnsiString& name)
{
    // Groups are tried in table order and the first match wins, so a name repeated in a later
    // group would be hidden by the earlier one. "Mask" on a TFileListBox is found in the last
    // group; on a TButton it gives null.
    for (const ClassProperties& owner : Classes())
        if (owner.is(control))
            if (auto property = owner.properties.find(name); property != owner.properties.end())
                return &property->second;
    return nullptr;
}
