#pragma once
// What the last merge of a compare engine could not carry over. A merge that
// answers true may still have left references unresolved; objects that must
// have such a reference ("Property Must Exist") are then deleted again. The
// engine keeps this report from the end of one merge (or post-processing)
// until the next one starts; after a merge that answered false it is empty.

#include <cstdint>
#include <utility>
#include <vector>

namespace opf {

// A value of an object of the receiving model that stayed unset because a
// reference in it has no counterpart on the receiving side.
struct merge_unresolved_value {
    std::uint32_t object_id = 0;    // in the receiving model
    std::uint32_t property_id = 0;  // the receiving object's property
    std::uint32_t source_id = 0;    // the object the value came from
};

struct merge_report {
    // Objects of the receiving model deleted at the end of the merge because
    // a reference they must have never resolved, by the ids they had.
    std::vector<std::uint32_t> removed_incomplete;
    // Every value left unset for want of a counterpart, those of the removed
    // objects included.
    std::vector<merge_unresolved_value> unresolved_values;
    // (receiving object id, id of the source side's entry): inherits-from
    // entries that were not added for want of a counterpart.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> unresolved_inherits_from;
    // (source object id, receiving owner id): objects that were not copied.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> copies_not_made;

    bool complete() const {
        return removed_incomplete.empty() && unresolved_values.empty() && unresolved_inherits_from.empty() &&
               copies_not_made.empty();
    }
};

}  // namespace opf
