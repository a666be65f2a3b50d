#pragma once
// DB2 for z/OS storage groups: a catalog given by name becomes a reference
// to the catalog of that name.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Storage Group (238).
class NBXDB2zOSStoGroup {
public:
    NBXDB2zOSStoGroup() = delete;

    static bool isDB2zOSStoGroup(std::uint32_t type);
    static bool isDB2zOSStoGroup(const opf::object* o);

    class ns_post_prop_set;
    class ns_post_prop_get;
};

class NBXDB2zOSStoGroup::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20160> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDB2zOSStoGroup::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20161> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
