// Placeholders of the selection, re-create and ordering parts, so that the
// library links while they are written. Each goes as its real body lands.
#include "dbf/base_schema_generation.h"
#include "opf/model.h"
#include "opf/object.h"

namespace dbf {

void base_schema_generation::initialize_objects_alter_script() {}
bool base_schema_generation::is_valid_delta(const opf::delta_detail*) const { return false; }
bool base_schema_generation::is_new_object(std::uint32_t) const { return false; }
bool base_schema_generation::can_be_generated(std::uint32_t) const { return false; }
bool base_schema_generation::can_create_object_type(std::uint32_t) const { return false; }
bool base_schema_generation::can_drop_object_type(std::uint32_t) const { return false; }
bool base_schema_generation::can_alter_object_type(std::uint32_t) const { return false; }

void base_schema_generation::check_for_tables_to_recreate(const entry&, std::set<std::uint32_t>&) const {}
void base_schema_generation::check_for_objects_to_recreate(const entry&, std::set<std::uint32_t>&) const {}
bool base_schema_generation::table_modification_forces_create(const opf::detail_modified*) const { return false; }
bool base_schema_generation::object_modification_forces_create(const opf::detail_modified*) const { return false; }
void base_schema_generation::process_object_marked_to_recreate(const std::uint32_t&) {}
void base_schema_generation::process_table_marked_to_recreate(const std::uint32_t&) {}
void base_schema_generation::remove_from_alter(std::uint32_t) {}
bool base_schema_generation::table_marked_to_create(const std::uint32_t&) const { return false; }
bool base_schema_generation::table_marked_to_recreate(const std::uint32_t&) const { return false; }
bool base_schema_generation::table_marked_to_recreate(const std::uint32_t&, entry&) const { return false; }
void base_schema_generation::add_tables_to_recreate(const entry&) {}
void base_schema_generation::add_objects_to_recreate(const entry&) {}
bool base_schema_generation::add_object_to_recreate(std::uint32_t) { return false; }
bool base_schema_generation::process_object_to_recreate(opf::object*, std::vector<opf::object*>&, std::vector<entry>&) {
    return false;
}
bool base_schema_generation::proxy_object_table_owner(const entry&, std::uint32_t&) const { return false; }
void base_schema_generation::remove_table_for_recreate_dependent_objects() {}

void base_schema_generation::sort_types() {}
void base_schema_generation::sort_roles() {}
void base_schema_generation::sort_tables() {}
void base_schema_generation::sort_views() {}
void base_schema_generation::sort_objects_to_create(std::uint32_t, std::vector<opf::object*>&) const {}
bool base_schema_generation::entry_less(const entry&, const entry&) const { return false; }
void base_schema_generation::sort_entries(std::vector<entry>&) const {}
bool base_schema_generation::table_to_create_in_cycle(const opf::object*) const { return false; }
bool base_schema_generation::table_to_drop_in_cycle(const entry&) const { return false; }

}  // namespace dbf
