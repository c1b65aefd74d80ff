// File masks as the platform matches names against them.
#pragma once

#include <string_view>

namespace file_mask {

// Matches a name against a mask of literal characters, '*' and '?',
// ignoring ASCII case. "*.*" matches every name, as it always has.
bool Matches(std::string_view name, std::string_view mask);

}  // namespace file_mask
