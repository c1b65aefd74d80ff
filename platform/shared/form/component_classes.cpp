/*
 * Builds the tables that decide which classes and properties a form description may use. Small
 * factories wrap a setter and its value check into one PublishedProperty, and Derived stacks these
 * into a table per class. The tables are function-local statics, built on first use and unchanged
 * afterwards, so the references and pointers handed out stay valid. A lookup by class name gives
 * both the maker and the properties to apply to what it made.
 */
#include "component_classes.h"

#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "form_values.h"

#include <climits>

namespace {

// Named constants a description may use as numbers.
const std::map<AnsiString, int>& Constants()
{
    static const std::map<AnsiString, int> constants = {
        {"clWindowText", clWindowText}, {"clBlack", clBlack}, {"DEFAULT_CHARSET", 1}, {"ANSI_CHARSET", 0}};
    return constants;
}

const std::map<AnsiString, int>& FontStyles()
{
    static const std::map<AnsiString, int> styles = {{"fsBold", TFont::fsBold},
                                                     {"fsItalic", TFont::fsItalic},
                                                     {"fsUnderline", TFont::fsUnderline},
                                                     {"fsStrikeOut", TFont::fsStrikeOut}};
    return styles;
}

// Each setter is called on a control that its class's entry made, or on
// the form for the form's own: the cast names the class it is.
template <typename Control>
PublishedProperty Integer(void (Control::*setter)(int), long long min = INT_MIN, long long max = INT_MAX)
{
    // The closure copies the setter and the range because it outlives this call. The value is
    // converted before the setter runs, so one that the conversion rejects by raising leaves the
    // control as it was.
    return {[=](TControl& control, const form_text::Value& value, const AnsiString& name) {
        (static_cast<Control&>(control).*setter)(form_values::Integer(value, name, min, max, Constants()));
    }};
}

template <typename Control>
PublishedProperty Text(void (Control::*setter)(const AnsiString&))
{
    return {[=](TControl& control, const form_text::Value& value, const AnsiString& name) {
        (static_cast<Control&>(control).*setter)(form_values::Text(value, name));
    }};
}

PublishedProperty FontInteger(void (TFont::*setter)(int), long long min = INT_MIN, long long max = INT_MAX)
{
    // No cast is needed here, since every TControl gives its font; the setter belongs to TFont
    // instead.
    return {[=](TControl& control, const form_text::Value& value, const AnsiString& name) {
        (control.Font()->*setter)(form_values::Integer(value, name, min, max, Constants()));
    }};
}

PublishedProperty FontStyle()
{
    return {[](TControl& control, const form_text::Value& value, const AnsiString& name) {
        // Starts from no styles, so the value replaces the font's styles and does not add to them:
        // fsBold and fsItalic together leave an earlier underline off, and an empty set clears all
        // four.
        TFont::TFontStyles styles{};
        for (int style : form_values::Elements(value, name, FontStyles()))
            styles |= static_cast<TFont::TFontStyle>(style);
        control.Font()->SetStyle(styles);
    }};
}

// A property that a description may not set itself, only its parts.
const PublishedProperty kReadOnly{};

PublishedProperties Derived(const PublishedProperties& base, PublishedProperties own)
{
    // Inserting into a map skips keys already there, so a class's own entry wins over a base entry
    // of the same name.
    own.insert(base.begin(), base.end());
    return own;
}

// Every control's, the form's too.
const PublishedProperties& ControlProperties()
{
    // "Font" is listed with an empty setter so that the reader can tell a property that cannot be
    // set from an unknown one.
    static const PublishedProperties properties = {
        {"Left", Integer(&TControl::SetLeft)},
        {"Top", Integer(&TControl::SetTop)},
        {"Width", Integer(&TControl::SetWidth)},
        {"Height", Integer(&TControl::SetHeight)},
        {"Font", kReadOnly},
        {"Font.Name",
         {[](TControl& control, const form_text::Value& value, const AnsiString& name) {
             control.Font()->SetName(form_values::Text(value, name));
         }}},
        {"Font.Height", FontInteger(&TFont::SetHeight)},
        {"Font.Color", FontInteger(&TFont::SetColor)},
        {"Font.Charset", FontInteger(&TFont::SetCharset, 0, 255)},  // a byte in the class library
        {"Font.Style", FontStyle()},
    };
    return properties;
}

template <typename Control>
TControl* Make(TForm& form)
{
    // The form is handed to the constructor; the function keeps no pointer of its own and returns
    // the new control to the builder.
    return new Control(&form);
}

}  // namespace

const ComponentClass* FindComponentClass(const AnsiString& name)
{
    // TabOrder is added here and not in ControlProperties because the form's table is built on
    // that one too, and a form description does not accept it.
    static const PublishedProperties component =
        Derived(ControlProperties(), {{"TabOrder", Integer(&TControl::SetTabOrder, -1, 32767)}});
    // Must come before the class table below, which copies both this and the component table while
    // it is being built.
    static const PublishedProperties listBox =
        Derived(component, {{"ItemHeight", Integer(&TCustomListBox::SetItemHeight)}});
    static const std::map<AnsiString, ComponentClass> classes = {
        {"TButton", {Make<TButton>, Derived(component, {{"Caption", Text(&TButton::SetCaption)}})}},
        {"TDriveComboBox", {Make<TDriveComboBox>, component}},
        {"TDirectoryListBox", {Make<TDirectoryListBox>, listBox}},
        {"TFileListBox", {Make<TFileListBox>, Derived(listBox, {{"Mask", Text(&TFileListBox::SetMask)}})}},
    };
    auto found = classes.find(name);
    // Points into the static map, so the caller must not delete it and may keep it.
    return found == classes.end() ? nullptr : &found->second;
}

const PublishedProperties& FormProperties()
{
    static const PublishedProperties properties = Derived(ControlProperties(), {
        {"Caption", Text(&TForm::SetCaption)},
        {"PixelsPerInch", Integer(&TForm::SetPixelsPerInch)},
        {"TextHeight", Integer(&TForm::SetTextHeight)},
    });
    return properties;
}
