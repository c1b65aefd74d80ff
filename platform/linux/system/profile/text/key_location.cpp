/*
 * Folds the lines' kinds into a location in three states: before the section, inside it, and done,
 * when further lines are ignored.
 */
#include "profile/text/key_location.h"

namespace profile_text {

void KeyLocator::Take(const LineKind& kind, const LineSpan& span)
{
    if (done_)
        return;
    if (kind.is == LineIs::Header) {
        if (section_)
            done_ = true;
        else if (kind.wanted)
            section_ = KeyLocation::Section{span.next, span.terminated};
        return;
    }
    if (!section_)
        return;
    if (kind.is == LineIs::Key && kind.wanted) {
        key_ = kind.valueAt ? KeyLocation::Key{*kind.valueAt, span.end, true}
                            : KeyLocation::Key{span.end, span.end, false};
        done_ = true;
    } else if (kind.is != LineIs::Blank) {
        // A blank line does not move the insertion point, so a new key goes above the blanks that
        // close the section.
        section_ = KeyLocation::Section{span.next, span.terminated};
    }
}

}  // namespace profile_text
