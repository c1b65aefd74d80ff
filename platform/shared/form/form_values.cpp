/*
 * Takes parsed values out of their variant as the type a property needs, and raises Exception with
 * the property's name when the kind of value, a named element or the range does not fit. Integer
 * and Elements both look names up through Named, in a table the caller supplies.
 */
#include "form_values.h"

namespace form_values {

namespace {

[[noreturn]] void Invalid(const AnsiString& name)
{
    throw Exception("invalid value for " + name);
}

int Named(const std::map<AnsiString, int>& named, const AnsiString& element, const AnsiString& name)
{
    auto found = named.find(element);
    if (found == named.end())
        throw Exception("unknown value " + element + " for " + name);
    return found->second;
}

}  // namespace

int Integer(const form_text::Value& value, const AnsiString& name, long long min, long long max,
            const std::map<AnsiString, int>& constants)
{
    long long number = 0;
    if (auto* literal = std::get_if<std::int64_t>(&value))
        number = *literal;
    else if (auto* identifier = std::get_if<form_text::Identifier>(&value))
        number = Named(constants, identifier->name, name);
    else
        Invalid(name);
    // Named constants are checked as well as literals. The cast below loses nothing as long as the
    // caller's limits fit an int.
    if (number < min || number > max)
        throw Exception(std::to_string(number) + " is out of range for " + name + ", which takes " +
                        std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(number);
}

const AnsiString& Text(const form_text::Value& value, const AnsiString& name)
{
    auto* text = std::get_if<AnsiString>(&value);
    if (!text)
        Invalid(name);
    // The reference points into value and must not outlive it.
    return *text;
}

std::vector<int> Elements(const form_text::Value& value, const AnsiString& name,
                          const std::map<AnsiString, int>& named)
{
    auto* set = std::get_if<form_text::Set>(&value);
    if (!set)
        Invalid(name);
    std::vector<int> values;
    // Order and duplicates are kept; an empty set gives an empty vector.
    for (const AnsiString& element : *set)
        values.push_back(Named(named, element, name));
    return values;
}

}  // namespace form_values
