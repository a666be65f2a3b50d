#include <algorithm>

#include "dbf/base_schema_generation.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/object.h"

namespace dbf {

namespace {
constexpr std::uint32_t table_type = 6;
constexpr std::uint32_t role_type = 10;
constexpr std::uint32_t view_type = 14;
constexpr std::uint32_t user_type_type = 55;
}  // namespace

void base_schema_generation::initialize_objects() {
    if (is_alter())
        initialize_objects_alter_script();
    else
        initialize_objects_forward_engineer();
    const opf::model* model = context_->model();
    if (nbx::NBXDatabaseOracle::isOracleDatabase(nbx::NBXModel::databaseType(model))) sort_types();
    sort_tables();
    sort_views();
    if (nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, role_type)) sort_roles();
}

std::uint32_t base_schema_generation::objects_of_type(std::vector<opf::object*>& out, std::uint32_t type,
                                                      const std::set<const opf::object*>& selected) const {
    const auto count = static_cast<std::uint32_t>(
        std::count_if(selected.begin(), selected.end(), [type](const opf::object* o) { return o->type() == type; }));
    out.reserve(out.size() + count);
    for (const opf::object* o : selected)
        if (o->type() == type) out.push_back(const_cast<opf::object*>(o));
    return count;
}

// A forward script drops and creates the same selected objects when both
// options of their type are on; the model subset only reaches the templates.
void base_schema_generation::initialize_objects_forward_engineer() {
    const std::set<const opf::object*>& selected = generation_context()->objects();
    for (const std::uint32_t type : object_types()) {
        std::vector<opf::object*>* create_list = &objects_to_create_;
        std::vector<entry>* drop_list = &objects_to_drop_;
        switch (type) {
            case table_type:
                create_list = &tables_to_create_;
                drop_list = &tables_to_drop_;
                break;
            case view_type:
                create_list = &views_to_create_;
                drop_list = &views_to_drop_;
                break;
            case user_type_type:
                create_list = &types_to_create_;
                drop_list = &types_to_drop_;
                break;
            case role_type:
                create_list = &roles_to_create_;
                drop_list = &roles_to_drop_;
                break;
            default:
                break;
        }
        const bool creates = nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, type);
        const std::size_t first_created = create_list->size();
        if (creates) objects_of_type(*create_list, type, selected);
        if (!nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, type)) continue;
        const bool own_lists = create_list != &objects_to_create_;
        if (own_lists && creates) {
            for (std::size_t i = first_created; i < create_list->size(); ++i)
                drop_list->emplace_back((*create_list)[i]->id());
        } else {
            std::vector<opf::object*> dropped;
            objects_of_type(dropped, type, selected);
            for (const opf::object* o : dropped) drop_list->emplace_back(o->id());
        }
    }
}

}  // namespace dbf
