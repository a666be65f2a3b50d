#pragma once
// What a script works on: a live object of an open model, named by its id
// (0 is none), or one change of a transaction summary, which is what an
// alter-script template walks (a deleted object exists only as its change).
// A reference holds no object alive: a live object is looked up anew by id,
// and a change belongs to a summary its caller keeps.

#include <cstdint>

#include <boost/variant.hpp>

namespace opf {
class delta_detail;
}

namespace tpx {

using ObjectReference = boost::variant<std::uint32_t, opf::delta_detail*>;

// A non-zero id or any change.
inline bool isValidReference(const ObjectReference& reference) {
    if (const auto* id = boost::get<std::uint32_t>(&reference)) return *id != 0;
    return true;
}

// The id of a live-object reference; 0 for none and for a change.
inline std::uint32_t referencedId(const ObjectReference& reference) {
    const auto* id = boost::get<std::uint32_t>(&reference);
    return id != nullptr ? *id : 0;
}

// The change of a change reference; null for an id.
inline opf::delta_detail* referencedChange(const ObjectReference& reference) {
    auto* const* change = boost::get<opf::delta_detail*>(&reference);
    return change != nullptr ? *change : nullptr;
}

}  // namespace tpx
