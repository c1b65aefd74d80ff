/*
 * Walks a parsed description in order, leaving each concrete step to the derived class. The form
 * is named and set up first, then each child is made, named, bound and given its properties before
 * the next. An error raises at once and undoes nothing already applied.
 */
#include "form_builder.h"

#include <set>
#include <vector>

void FormBuilder::Fail(const AnsiString& what) const
{
    throw Exception("Form description, line " + std::to_string(line_) + ": " + what);
}

void FormBuilder::Build(const form_text::Object& root)
{
    // Kept up to date at each object and property, since Fail reports whichever line was stored
    // last.
    line_ = root.line;
    if (root.className != FormClassName())
        Fail("the description is of " + root.className + ", not of " + FormClassName());
    SetName(Form(), root.name);
    SetProperties(Form(), root);
    std::vector<TControl*> created;
    std::set<AnsiString> names;
    for (const form_text::Object& child : root.children) {
        line_ = child.line;
        if (!child.children.empty())
            Fail(child.name + " cannot hold components");
        if (!names.insert(child.name).second)
            Fail("a second component named " + child.name);
        TControl* control = Create(child.className);
        if (!control)
            Fail("unknown class " + child.className);
        SetName(*control, child.name);
        BindField(*control, child);
        SetProperties(*control, child);
        created.push_back(control);
    }
    // A separate pass, so that a control's Loaded runs when its siblings have their properties
    // too.
    for (TControl* control : created)
        Loaded(*control);
    Loaded(Form());
}

void FormBuilder::SetProperties(TControl& control, const form_text::Object& object)
{
    for (const form_text::Property& property : object.properties) {
        line_ = property.line;
        // Both conditions count: an "On..." property with a number goes to SetProperty instead.
        if (property.name.starts_with("On") && std::holds_alternative<form_text::Identifier>(property.value))
            BindEvent(control, object, property);
        else
            SetProperty(control, object, property);
    }
}
