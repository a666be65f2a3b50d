#pragma once
// DB2 LUW dimensions of multidimensional-clustering tables: named after their
// columns, and incomplete without any.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Dimension (219).
class NBXDB2Dimension {
public:
    NBXDB2Dimension() = delete;

    static bool isDB2Dimension(std::uint32_t type);
    static bool isDB2Dimension(const opf::object* o);
    // False when the dimension has no columns; the reason goes to `message`.
    static bool isComplete(const opf::object* o, std::string* message);

    class ns_post_prop_get_semantic;
};

class NBXDB2Dimension::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19900> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
