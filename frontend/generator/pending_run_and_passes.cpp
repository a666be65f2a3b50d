// Placeholders of the run and its passes, so that the library links while
// they are written. Each goes as its real body lands.
#include "dbf/base_schema_generation.h"
#include "tpx/client_context.h"

namespace dbf {

bool base_schema_generation::do_schema_generation() { return false; }
long base_schema_generation::count_objects() { return 0; }
tpx::TPXClientContext base_schema_generation::client_context(opf::object*) const { return {}; }
tpx::TPXClientContext base_schema_generation::client_context(const entry&) const { return {}; }
std::string base_schema_generation::evaluate(std::string, tpx::TPXClientContext&, const opf::object*) { return {}; }
std::string base_schema_generation::script_property_text(const opf::object*, std::uint32_t) const { return {}; }
void base_schema_generation::generate_pre_script(opf::object*) {}
void base_schema_generation::generate_post_script(opf::object*) {}
void base_schema_generation::advance(std::uint32_t, AdvanceType) {}
bool base_schema_generation::generate_drop_tables() { return true; }
bool base_schema_generation::generate_drop_object_type(std::uint32_t, const std::vector<entry>&, unsigned) {
    return true;
}
bool base_schema_generation::generate_rename_tables() { return true; }
bool base_schema_generation::generate_create_tables() { return true; }
bool base_schema_generation::generate_tables(bool) { return true; }
bool base_schema_generation::generate_create_object_type(std::uint32_t, const std::vector<opf::object*>&, unsigned) {
    return true;
}
bool base_schema_generation::generate_create_views() { return true; }
bool base_schema_generation::generate_alter_objects(std::uint32_t, unsigned) { return true; }
bool base_schema_generation::generate_triggers_at_end(const std::vector<opf::object*>&) { return true; }
bool base_schema_generation::generate_drop_temporaty_tables() { return true; }

}  // namespace dbf
