#pragma once
// Values made of object ids: a selection of objects by meta type, and a
// correspondence of object ids between two models.

#include <cstdint>
#include <map>
#include <vector>

namespace nbx {

// Datatype 22 "Ids Filter": per meta type id, the ids of the selected
// objects in the order they were added.
struct NBXObjectIdsFilter {
    std::map<std::uint32_t, std::vector<std::uint32_t>> typeIds;

    bool operator==(const NBXObjectIdsFilter&) const = default;
};

// Datatype 23 "Id Map": source object id to target object id. A source id
// may map to several targets, kept in the order they were added.
struct NBXObjectIdMap {
    std::multimap<std::uint32_t, std::uint32_t> idMap;

    bool operator==(const NBXObjectIdMap&) const = default;
};

}  // namespace nbx
