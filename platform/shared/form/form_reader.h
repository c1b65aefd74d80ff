// Building a form from its description, the same on both platforms:
// components by class name, properties by name, fields and handlers of the
// form bound by name to what its class publishes.
#pragma once

#include <string_view>

class TForm;

// Reads the description stored as the resource named after the form's
// class in upper case ("TFORM1").
void ReadFormDescription(TForm& form);

// Raises Exception naming the line and the class, property, field or
// handler that the form does not have.
void ApplyFormDescription(TForm& form, std::string_view text);
