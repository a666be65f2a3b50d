#pragma once
// The datafiles of a tablespace (95): the sizes they show in a model that
// uses Oracle managed files, automatic extension and its limits, and their
// completeness in MySQL models.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Datafile (95).
class NBXTablespaceDatafile {
public:
    NBXTablespaceDatafile() = delete;

    static bool isOracleDatafile(const opf::object* o);
    static bool isDatafileComplete(const opf::object* datafile, std::string* message);

    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
};

class NBXTablespaceDatafile::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 16901> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTablespaceDatafile::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 16902> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTablespaceDatafile::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 16903> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
