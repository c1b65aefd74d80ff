/*
 * Applies a form description to a live form by joining the generic walk of FormBuilder to the
 * published tables. Classes and properties come from the component tables, while fields and
 * handlers come from what the form itself publishes. Text is parsed in full before the walk
 * starts, and each mismatch ends in Fail, which adds the line number.
 */
#include "form_reader.h"

#include "Forms.h"
#include "ascii_case.h"
#include "component_classes.h"
#include "form_builder.h"
#include "form_resource.h"
#include "form_text.h"

namespace {

class Reader : public FormBuilder
{
public:
    // Published() is held by reference, so what it returns must last as long as this reader.
    explicit Reader(TForm& form) : form_(form), published_(form.Published()) {}

private:
    AnsiString FormClassName() const override { return published_.className; }
    TControl& Form() override { return form_; }
    void SetName(TControl& control, const AnsiString& name) override { control.SetName(name); }
    TControl* Create(const AnsiString& className) override
    {
        const ComponentClass* known = FindComponentClass(className);
        return known ? known->make(form_) : nullptr;
    }
    void Loaded(TControl& control) override { control.Loaded(); }

    void BindField(TControl& control, const form_text::Object& object) override
    {
        for (const PublishedField& field : published_.fields)
            if (field.name == object.name) {
                // The binder answers false when the control is not of the field's type; the
                // field's name alone is not enough.
                if (!field.bind(form_, control))
                    Fail("field " + object.name + " is not of class " + object.className);
                return;
            }
        Fail(AnsiString(published_.className) + " has no field " + object.name);
    }

    void SetProperty(TControl& control, const form_text::Object& owner, const form_text::Property& property) override
    {
        // A component's class is the one it was made of, by the same name.
        const PublishedProperties& properties =
            &control == &form_ ? FormProperties() : FindComponentClass(owner.className)->properties;
        // The class lookup cannot give null here, because Build stops at an unknown class before
        // it sets any of the component's properties.
        auto known = properties.find(property.name);
        if (known == properties.end())
            Fail("unknown property " + property.name + " of " + owner.className);
        // Calling an empty std::function would raise std::bad_function_call, with no line or
        // property name in it.
        if (!known->second.set)
            Fail("property " + property.name + " cannot be set");
        // The setters know the value but not its place, so their message is raised again through
        // Fail to gain the line.
        try {
            known->second.set(control, property.value, property.name);
        } catch (const Exception& wrong) {
            Fail(wrong.Message());
        }
    }

    void BindEvent(TControl& control, const form_text::Object& owner, const form_text::Property& property) override
    {
        // This is the address of the control's own event slot, which the loop fills with the
        // handler bound to this form.
        TNotifyEvent* event = control.EventNamed(property.name);
        if (!event)
            Fail("unknown event " + property.name + " of " + owner.className);
        // The get cannot fail, as SetProperties sends only identifier values here.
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

}  // namespace

void ApplyFormDescription(TForm& form, std::string_view text)
{
    Reader(form).Build(form_text::Parse(text));
}

void ReadFormDescription(TForm& form)
{
    // The resource is looked up by the class name in upper case, so TMainForm would be sought as
    // TMAINFORM.
    ApplyFormDescription(form, FormResource(ascii_case::Upper(form.Published().className)));
}
