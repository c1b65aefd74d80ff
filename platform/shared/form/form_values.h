// The values a form description gives properties, checked against what the
// property takes before anything is set: each refusal raises Exception
// saying what is wrong, with the property's name.
#pragma once

#include "form_text.h"

#include <map>
#include <vector>

namespace form_values {

// A number within min..max, written as such or as one of the named constants.
int Integer(const form_text::Value& value, const AnsiString& name, long long min, long long max,
            const std::map<AnsiString, int>& constants);

// A quoted text.
const AnsiString& Text(const form_text::Value& value, const AnsiString& name);

// A set ("[fsBold, fsItalic]"): the value of each of its elements, each one
// of those named.
std::vector<int> Elements(const form_text::Value& value, const AnsiString& name,
                          const std::map<AnsiString, int>& named);

}  // namespace form_values
