/*
 * Tests a name against a mask in a single forward pass that remembers only the latest star, with a
 * shortcut for "*.*", which Match alone would refuse for a name without a dot.
 */
#include "file_mask.h"

#include "ascii_case.h"

namespace file_mask {
namespace {

bool Match(std::string_view name, std::string_view mask)
{
    // Greedy matching with one backtrack point: linear for masks like *.cab.
    size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || ascii_case::Lower(mask[m]) == ascii_case::Lower(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            // The star takes one more character: with "aab" and "*ab" it first holds nothing,
            // fails at the second "a", then holds "a" and matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

}  // namespace

bool Matches(std::string_view name, std::string_view mask)
{
    return mask == "*.*" || Match(name, mask);
}

}  // namespace file_mask
