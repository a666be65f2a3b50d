#pragma once
// One computation of effective Oracle storage values. An object without a
// value of its own takes one from the objects it belongs to, from its
// tablespace or from the built-in defaults, and the value of such an object
// may itself be computed the same way.
//
// Owners, primary-key indexes and tablespace references of a damaged model
// can lead back to where a lookup started. Each (object, property) lookup is
// made once per computation and remembered; one asked again while it is
// still open is part of a circle and answers no value; and lookups nest at
// most max_depth deep. So every lookup ends, with work linear in the objects
// it reaches and a bounded stack.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "catalog/oracle_storage_defaults.h"

namespace opf {
class object;
}  // namespace opf

namespace nbx::catalog {

class storage_lookup {
public:
    // Far deeper than any real chain (a subpartition, its partition, its
    // index, the table, the table's primary-key index and a tablespace).
    static constexpr std::size_t max_depth = 32;

    // The object's own or inherited value, else the derived one.
    storage_value effective(const opf::object* o, std::uint32_t property_id);
    // The value derived from the object's owners, its tablespace or the
    // built-in defaults, whatever the object holds itself; null when none of
    // them gives one.
    storage_value derived(const opf::object* o, std::uint32_t property_id);

private:
    storage_value derive(const opf::object* o, std::uint32_t property_id);
    storage_value tablespace_of_table(const opf::object* o);
    storage_value tablespace_of_part(const opf::object* o);
    storage_value from_owner(const opf::object* o, std::uint32_t property_id);
    storage_value from_tablespace(const opf::object* o, std::uint32_t property_id);

    struct lookup {
        bool open = true;
        storage_value value;
    };
    std::map<std::pair<const opf::object*, std::uint32_t>, lookup> lookups_;
    std::size_t depth_ = 0;
};

// The stored value of the object, local or through its inherits-from chain,
// as the read hooks do not see it; null when there is none.
storage_value storedValue(const opf::object* o, std::uint32_t property_id);

}  // namespace nbx::catalog
