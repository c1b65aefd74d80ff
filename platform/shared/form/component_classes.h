// The classes a form description may create, and what each publishes: the
// properties a description may set, each with the check of its value. A
// class's properties are its own and those of the classes it derives from.
#pragma once

#include "form_text.h"

#include <functional>
#include <map>

class TControl;
class TForm;

struct PublishedProperty
{
    // Checks the value in full, then sets it; raises Exception saying what
    // is wrong with the value, having set nothing. Empty for a property
    // that a description may not set.
    std::function<void(TControl& control, const form_text::Value& value, const AnsiString& name)> set;
};

// By name, dotted for a font's ("Font.Height").
using PublishedProperties = std::map<AnsiString, PublishedProperty>;

struct ComponentClass
{
    // A new component of the class on the form.
    TControl* (*make)(TForm& form);
    PublishedProperties properties;
};

// The class of that name ("TButton"), or null for one a description may not create.
const ComponentClass* FindComponentClass(const AnsiString& name);

// A form's own properties: a form is made by the application, and its
// description names the form's own class.
const PublishedProperties& FormProperties();
