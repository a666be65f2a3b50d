#pragma once
// Materialized view logs of master tables: their name, the options their
// table allows, and following the table's kind.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Hooks of Materialized View Log (123).
class NBXMViewLog {
public:
    NBXMViewLog() = delete;

    static bool isMViewLog(const opf::object* o);
    // The place of the column in "WITH COLUMNS"; -1 when absent.
    static std::int32_t withColumnPosition(const opf::object* log, const opf::object* column);
    // The template and partitionable-object rules, then WITH OBJECT ID only
    // on a table of an object type.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_obj_create;
    class ns_update;
    class ns_post_prop_set;
};

class NBXMViewLog::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 18402> {
public:
    bool do_it(opf::object* o) override;
};

class NBXMViewLog::ns_update final : public domain_hook<opf::update_semantic, 18403> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXMViewLog::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
