// The class library's streamed text form of a form description:
//
//   object Form1: TForm1
//     Caption = 'Please insert Win98 CD'
//     Font.Style = []
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
#pragma once

#include "exceptions.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace form_text {

struct Identifier
{
    AnsiString name;
};
using Set = std::vector<AnsiString>;
using Value = std::variant<std::int64_t, AnsiString, Identifier, Set>;

struct Property
{
    AnsiString name;  // may be dotted: "Font.Height"
    Value value;
    int line;
};

struct Object
{
    AnsiString name;
    AnsiString className;
    std::vector<Property> properties;
    std::vector<Object> children;
    int line;
};

// Raises Exception naming the line and what is wrong.
Object Parse(std::string_view text);

}  // namespace form_text
