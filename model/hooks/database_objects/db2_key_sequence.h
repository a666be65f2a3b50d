#pragma once
// DB2 LUW key sequences of range-clustered tables: a column and its bounds,
// named after them, and incomplete without a column or an upper bound.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Key Sequence (220).
class NBXDB2KeySequence {
public:
    NBXDB2KeySequence() = delete;

    static bool isDB2KeySequence(std::uint32_t type);
    static bool isDB2KeySequence(const opf::object* o);
    // The column in "Column"; null when none.
    static opf::object* column(const opf::object* o);
    static bool usesColumn(const opf::object* o, const opf::object* column);
    // False when the column or the upper bound is missing; the reasons go to
    // `message`, one line each.
    static bool isComplete(const opf::object* o, std::string* message);

    class ns_post_prop_get_semantic;
};

class NBXDB2KeySequence::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19920> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
