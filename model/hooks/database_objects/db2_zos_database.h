#pragma once
// DB2 for z/OS databases: the model-wide defaults they show, the work-file
// rule, and bufferpools given by name that become references.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Database (236).
class NBXDB2zOSDatabase {
public:
    NBXDB2zOSDatabase() = delete;

    static bool isDB2zOSDatabase(std::uint32_t type);
    static bool isDB2zOSDatabase(const opf::object* o);
    // "Encoding Scheme" only for a database that is no work-file database,
    // "Member Name" only for one that is.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_get;
};

class NBXDB2zOSDatabase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20080> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDB2zOSDatabase::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20081> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDB2zOSDatabase::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20082> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
