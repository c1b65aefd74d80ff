#include "form_reader.h"

#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ascii_case.h"
#include "form_builder.h"
#include "form_properties.h"
#include "form_text.h"
#include "win32.h"

#include <map>

namespace {

// The component classes a description may create.
const std::map<AnsiString, TControl* (*)(TComponent*)>& ComponentClasses()
{
    // Class names must match exactly, including case. A new component class needs an entry here,
    // and its own properties need one in the property tables.
    static const std::map<AnsiString, TControl* (*)(TComponent*)> classes = {
        {"TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); }},
        {"TDriveComboBox", [](TComponent* owner) -> TControl* { return new TDriveComboBox(owner); }},
        {"TDirectoryListBox", [](TComponent* owner) -> TControl* { return new TDirectoryListBox(owner); }},
        {"TFileListBox", [](TComponent* owner) -> TControl* { return new TFileListBox(owner); }},
    };
    return classes;
}

class Reader : public FormBuilder
{
public:
    Reader(TForm& form, const PublishedMembers& published) : form_(form), published_(published) {}

private:
    AnsiString FormClassName() const override { return published_.className; }
    TControl& Form() override { return form_; }
    void SetName(TControl& control, const AnsiString& name) override { control.SetName(name); }
    TControl* Create(const AnsiString& className) override
    {
        MakeFormWindow();
        auto maker = ComponentClasses().find(className);
        return maker == ComponentClasses().end() ? nullptr : maker->second(&form_);
    }
    void Loaded(TControl& control) override
    {
        if (&control == &form_)
            MakeFormWindow();  // a form without components
        control.Loaded();
    }

    // The form's own properties come before its components: its window is
    // made once they are read, where and as they say, and before the
    // components that sit on it.
    void MakeFormWindow()
    {
        if (!form_.Handle())
            form_.CreateFormWindow(published_.className);
    }

    void BindField(TControl& control, const form_text::Object& object) override
    {
        for (const PublishedField& field : published_.fields)
            if (field.name == object.name) {
                // bind answers false when the control is not of the field's class.
                if (!field.bind(form_, control))
                    Fail("field " + object.name + " is not of class " + object.className);
                return;
            }
        Fail(AnsiString(published_.className) + " has no field " + object.name);
    }

    void SetProperty(TControl& control, const form_text::Object& owner, const form_text::Property& property) override
    {
        const FormProperty* known = FindFormProperty(control, property.name);
        if (!known)
            Fail("unknown property " + property.name + " of " + owner.className);
        // The property exists but has no setter, which is reported differently from an unknown
        // name.
        if (!known->set)
            Fail("property " + property.name + " cannot be set");
        // Checked in full before anything is set.
        try {
            known->set(control, property.value, property.name);
        } catch (const Exception& wrong) {
            // Errors in the value go through Fail like the other errors of the description.
            Fail(wrong.Message());
        }
    }

    void BindEvent(TControl& control, const form_text::Object& owner, const form_text::Property& property) override
    {
        TNotifyEvent* event = control.EventNamed(property.name);
        if (!event)
            Fail("unknown event " + property.name + " of " + owner.className);
        // The value must already be known to be an identifier; std::get throws
        // std::bad_variant_access for anything else.
        const AnsiString handler = std::get<form_text::Identifier>(property.value).name;
        for (const PublishedMethod& method : published_.methods)
            if (method.name == handler) {
                *event = method.bind(form_);
                return;
            }
        Fail(AnsiString(published_.className) + " has no handler " + handler);
    }

    TForm& form_;
    const PublishedMembers& published_;
};

AnsiString UpperCase(AnsiString text)
{
    for (char& c : text)
        c = ascii_case::Upper(c);
    return text;
}

}  // namespace

void ApplyFormDescription(TForm& form, const PublishedMembers& published, std::string_view text)
{
    Reader(form, published).Build(form_text::Parse(text));
}

void ReadFormDescription(TForm& form, const PublishedMembers& published)
{
    // The resource is named after the form's class in capitals: TMainForm is looked for as
    // TMAINFORM.
    const AnsiString name = UpperCase(published.className);
    // A null module means the program's own executable. Each step runs only if the one before
    // succeeded, so any failure ends in the one exception below.
    HRSRC resource = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw Exception("Resource " + name + " not found");
    // The length is passed along because resource data need not end in a zero. The view points
    // straight into the loaded module, so nothing is copied or freed.
    ApplyFormDescription(form, published,
                         std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, resource)));
}
