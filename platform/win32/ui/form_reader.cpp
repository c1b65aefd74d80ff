#include "form_reader.h"

#include "FileCtrl.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ascii_case.h"
#include "form_properties.h"
#include "form_text.h"
#include "win32.h"

#include <map>
#include <set>

namespace {

using form_text::Identifier;

// The component classes a description may create.
const std::map<AnsiString, TControl* (*)(TComponent*)>& ComponentClasses()
{
    static const std::map<AnsiString, TControl* (*)(TComponent*)> classes = {
        {"TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); }},
        {"TDriveComboBox", [](TComponent* owner) -> TControl* { return new TDriveComboBox(owner); }},
        {"TDirectoryListBox", [](TComponent* owner) -> TControl* { return new TDirectoryListBox(owner); }},
        {"TFileListBox", [](TComponent* owner) -> TControl* { return new TFileListBox(owner); }},
    };
    return classes;
}

class Reader
{
public:
    Reader(TForm& form, const PublishedMembers& published) : form_(form), published_(published) {}

    void Apply(const form_text::Object& root)
    {
        line_ = root.line;
        if (root.className != published_.className)
            Fail("the description is of " + root.className + ", not of " + published_.className);
        form_.SetName(root.name);
        SetProperties(form_, root);
        std::vector<TControl*> created;
        std::set<AnsiString> names;
        for (const form_text::Object& child : root.children) {
            line_ = child.line;
            if (!child.children.empty())
                Fail(child.name + " cannot hold components");
            if (!names.insert(child.name).second)
                Fail("a second component named " + child.name);
            created.push_back(&Create(child));
        }
        for (TControl* control : created)
            control->Loaded();
        form_.Loaded();
    }

private:
    [[noreturn]] void Fail(const AnsiString& what) const
    {
        throw Exception("Form description, line " + std::to_string(line_) + ": " + what);
    }

    TControl& Create(const form_text::Object& object)
    {
        auto maker = ComponentClasses().find(object.className);
        if (maker == ComponentClasses().end())
            Fail("unknown class " + object.className);
        TControl* control = maker->second(&form_);
        control->SetName(object.name);
        BindField(*control, object);
        SetProperties(*control, object);
        return *control;
    }

    void BindField(TControl& control, const form_text::Object& object)
    {
        for (const PublishedField& field : published_.fields)
            if (field.name == object.name) {
                if (!field.bind(form_, control))
                    Fail("field " + object.name + " is not of class " + object.className);
                return;
            }
        Fail(AnsiString(published_.className) + " has no field " + object.name);
    }

    void SetProperties(TControl& control, const form_text::Object& object)
    {
        for (const form_text::Property& property : object.properties) {
            line_ = property.line;
            if (property.name.starts_with("On") && std::holds_alternative<Identifier>(property.value)) {
                BindEvent(control, object, property);
                continue;
            }
            const FormProperty* known = FindFormProperty(control, property.name);
            if (!known)
                Fail("unknown property " + property.name + " of " + object.className);
            if (!known->set)
                Fail("property " + property.name + " cannot be set");
            // Checked in full before anything is set.
            try {
                known->set(control, property.value, property.name);
            } catch (const Exception& wrong) {
                Fail(wrong.Message());
            }
        }
    }

    void BindEvent(TControl& control, const form_text::Object& object, const form_text::Property& property)
    {
        TNotifyEvent* event = control.EventNamed(property.name);
        if (!event)
            Fail("unknown event " + property.name + " of " + object.className);
        const AnsiString handler = std::get<Identifier>(property.value).name;
        for (const PublishedMethod& method : published_.methods)
            if (method.name == handler) {
                *event = method.bind(form_);
                return;
            }
        Fail(AnsiString(published_.className) + " has no handler " + handler);
    }

    TForm& form_;
    const PublishedMembers& published_;
    int line_ = 0;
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
    const form_text::Object root = form_text::Parse(text);
    if (!form.Handle())
        form.CreateFormWindow(published.className);
    Reader(form, published).Apply(root);
}

void ReadFormDescription(TForm& form, const PublishedMembers& published)
{
    const AnsiString name = UpperCase(published.className);
    HRSRC resource = FindResourceA(nullptr, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw Exception("Resource " + name + " not found");
    ApplyFormDescription(form, published,
                         std::string_view(static_cast<const char*>(data), SizeofResource(nullptr, resource)));
}
