#include "opf/held_value_census.h"

#include "objects/held_value_count.h"
#include "objects/read_tracking.h"

namespace opf {

namespace held_value_count {
constinit std::uint64_t watched = nothing_watched;
constinit std::atomic<std::int64_t> held{0};
}  // namespace held_value_count

bool held_value_census::watch(std::uint32_t id) {
    if (held_value_count::watched == held_value_count::nothing_watched) held_value_count::watched = id;
    return held_value_count::watched == std::uint64_t{id};
}

bool held_value_census::may_be_held(std::uint32_t id) {
    // A recording notes the reads of its hooks; an answer given here instead
    // would leave the flag's read out of it, and the replay would not see the
    // flag set later on an object the recording read.
    return std::uint64_t{id} != held_value_count::watched || held_value_count::any_held() || read_tracking::active != nullptr;
}

}  // namespace opf
