// The properties a form description may set, by class and name, each value
// checked before it is set.
#pragma once

#include "form_text.h"

#include <functional>

class TControl;

struct FormProperty
{
    // Sets the value of the property of that name; raises Exception saying
    // what is wrong with the value. Empty for a property that cannot be set.
    std::function<void(TControl& control, const form_text::Value& value, const AnsiString& name)> set;
};

// The property of that name (dotted for a font's: "Font.Height") of the
// control, or null when its class has none.
const FormProperty* FindFormProperty(const TControl& control, const AnsiString& name);
