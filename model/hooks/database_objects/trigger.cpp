#include "hooks/database_objects/trigger.h"

#include "tables/dependency_tables.h"

namespace nbx::database_objects {

// Not built yet: does nothing.
bool NBXTrigger::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// Not built yet: does nothing.
bool NBXTrigger::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXTrigger::ns_post_prop_get_as_string_semantic::do_it(opf::object*, std::uint32_t, std::string&,
                                                            opf::shared_value&) {
    return true;
}

// The trigger's dependent properties follow the one that changed.
bool NBXTrigger::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                         const opf::shared_value&, opf::object*, opf::object*) {
    return tables::dependencyRules(tables::table_owner::trigger).apply_rules(o, property_id);
}

bool NBXTrigger::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                            opf::object*) {
    return tables::dependencyRules(tables::table_owner::trigger).apply_rules(o, property_id);
}

// Not built yet: does nothing.
bool NBXTrigger::ns_post_prop_set_not_inheritable::do_it(opf::object*, std::uint32_t, const opf::shared_value&, bool,
                                                         opf::object*) {
    return true;
}

}  // namespace nbx::database_objects
