// The walk over a form description: the root is the form, of the class
// expected; each child is a component of it with a name of its own, bound
// to the form's field of that name; the properties are set in their order,
// an "On..." set to a name binds an event to the form's handler of that
// name; once every component is made, each is told it is loaded, then the
// form. What a class, a field, a property or a handler is, the form reader
// says (form_reader.cpp), in the class library's own types.
#pragma once

#include "form_text.h"

class TControl;

class FormBuilder
{
public:
    // Raises Exception naming the line and what is wrong.
    void Build(const form_text::Object& root);

protected:
    ~FormBuilder() = default;

    // Raises Exception "Form description, line N: what".
    [[noreturn]] void Fail(const AnsiString& what) const;

    virtual AnsiString FormClassName() const = 0;
    virtual TControl& Form() = 0;
    virtual void SetName(TControl& control, const AnsiString& name) = 0;
    // A new component of the class on the form, or null for a class the
    // platform does not have.
    virtual TControl* Create(const AnsiString& className) = 0;
    // Each calls Fail for what the form or the component does not have.
    virtual void BindField(TControl& component, const form_text::Object& object) = 0;
    virtual void SetProperty(TControl& control, const form_text::Object& owner, const form_text::Property& property) = 0;
    virtual void BindEvent(TControl& control, const form_text::Object& owner, const form_text::Property& property) = 0;
    virtual void Loaded(TControl& control) = 0;

private:
    void SetProperties(TControl& control, const form_text::Object& object);

    int line_ = 0;
};
