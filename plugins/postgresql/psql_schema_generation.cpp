// The PostgreSQL generator's type list and its rules on alter scripts.

#include "psql_schema_generation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/postgresql_names.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "psql_script_notes.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Property ids the rules read.
constexpr std::uint32_t psql_name_property = 1;
constexpr std::uint32_t psql_datatype_precision_property = 232;
constexpr std::uint32_t psql_datatype_scale_property = 233;
constexpr std::uint32_t psql_datatype_property = 236;
constexpr std::uint32_t psql_datatype_length_property = 874;
constexpr std::uint32_t psql_enum_values_property = 916;
constexpr std::uint32_t psql_trigger_function_property = 969;

// Created in every script, in this order; then, in an alter script, the
// types that only change. Materialized views come after the views they may
// read: without them in the list a model's materialized views would never be
// created.
constexpr std::uint32_t psql_forward_types[] = {
    type::schema, type::tablespace,        type::type,     type::column_template, type::pgsql_sequence, type::table,
    type::view,   type::materialized_view, type::function, type::trigger,         type::pgsql_rule,     type::role};
constexpr std::uint32_t psql_alter_types[] = {type::column,
                                              type::column_check_constraint,
                                              type::table_check_constraint,
                                              type::key_constraint,
                                              type::index,
                                              type::relation,
                                              type::index_member,
                                              type::member,
                                              type::where,
                                              type::having,
                                              type::group_by,
                                              type::order_by,
                                              type::expression_column,
                                              type::select_from,
                                              type::object_privilege,
                                              type::role_privilege};

bool psql_changed(const std::vector<std::uint32_t>& changed, std::initializer_list<std::uint32_t> wanted) {
    return std::any_of(changed.begin(), changed.end(), [&wanted](std::uint32_t id) {
        return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
    });
}

// The object itself when it is a Type, else its nearest Type ancestor.
const opf::object* psql_type_of(const opf::object* o) {
    if (o == nullptr) return nullptr;
    return o->type() == type::type ? o : o->owner(type::type);
}

}  // namespace

namespace {

// The objects of the run: a forward script's selection, or what an alter
// script's changes made or changed (and what lies inside it).
std::function<bool(const opf::object*)> psql_objects_of_run(const sg_context& context) {
    if (!context.is_alter_script_context()) {
        const std::set<const opf::object*>* selected = &context.objects();
        return [selected](const opf::object* o) { return selected->contains(o); };
    }
    auto changed = std::make_shared<std::unordered_set<std::uint32_t>>();
    if (const std::shared_ptr<opf::delta> summary = context.transaction_summary()) {
        for (const opf::delta_detail* created : summary->created())
            if (created != nullptr) changed->insert(created->object_id());
        for (const opf::delta_detail* modified : summary->modified())
            if (modified != nullptr) changed->insert(modified->object_id());
    }
    return [changed](const opf::object* o) {
        for (; o != nullptr; o = o->owner())
            if (changed->contains(o->id())) return true;
        return false;
    };
}

// Each name of the run the server refuses, as an error line naming the object
// as the run's other errors do; false when there was one.
bool psql_names_held(sg_context& context, const opf::object* option_set) {
    const std::vector<nbx::NBXRefusedName> refused =
        nbx::NBXPostgreSQLNames::refusedNames(context.model(), option_set, psql_objects_of_run(context));
    for (const nbx::NBXRefusedName& name : refused)
        context.write_error(nbx::NBXPostgreSQLNames::shownObject(name.object) + ": " + name.reason);
    return refused.empty();
}

}  // namespace

bool postgress_database_schema_generation::do_schema_generation() {
    // A script the server would stop at is not written at all.
    if (sg_context* context = generation_context(); context != nullptr && context->model() != nullptr)
        if (!psql_names_held(*context, option_set())) return false;
    const bool done = base_schema_generation::do_schema_generation();
    if (sg_context* context = generation_context()) {
        for (const std::string& text : generated_scripts())
            for (const std::string& note : psql_script_notes(text)) context->write_warning(note);
    }
    return done;
}

std::vector<std::uint32_t> postgress_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(psql_forward_types), std::end(psql_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(psql_alter_types), std::end(psql_alter_types));
    return types_;
}

bool postgress_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (change == nullptr) return false;
    const std::uint32_t changed_type = change->object_type();
    if (changed_type == type::type_attribute) return true;
    const bool member = changed_type == type::index_member || changed_type == type::member;
    if (member && change->kind() == opf::detail_kind::modified) return false;
    if (member && change->kind() == opf::detail_kind::deleted) {
        // Its index or relation went as well: that drop covers it.
        const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
        if (deleted == nullptr || deleted->owner() == nullptr) return false;
    }
    return base_schema_generation::is_valid_delta(change);
}

std::unordered_set<const opf::object*> postgress_database_schema_generation::triggers_waiting_for_later_objects()
    const {
    std::unordered_set<const opf::object*> waiting;
    std::unordered_set<const opf::object*> functions;
    for (const opf::object* o : objects_to_create())
        if (o->type() == type::function) functions.insert(o);
    if (functions.empty()) return waiting;
    std::vector<opf::object*> triggers;
    for (const std::vector<opf::object*>* owners : {&tables_to_create(), &views_to_create()})
        for (const opf::object* owner : *owners) {
            triggers.clear();
            opf::children_by_type(owner, triggers, type::trigger);
            for (const opf::object* trigger : triggers)
                if (functions.contains(nbx::NBXObject::referenceProp(trigger, psql_trigger_function_property)))
                    waiting.insert(trigger);
        }
    return waiting;
}

void postgress_database_schema_generation::check_for_objects_to_recreate(const entry& change,
                                                                         std::set<std::uint32_t>& ids) const {
    base_schema_generation::check_for_objects_to_recreate(change, ids);
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr || detail->object_type() != type::type_attribute) return;
    const opf::object* composite = nullptr;
    switch (detail->kind()) {
    case opf::detail_kind::created: composite = psql_type_of(live_object(detail->object_id())); break;
    case opf::detail_kind::deleted:
        if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail))
            composite = psql_type_of(deleted->owner());
        break;
    case opf::detail_kind::modified:
        if (const auto* modified = dynamic_cast<const opf::detail_modified*>(detail);
            modified != nullptr &&
            psql_changed(modified->changed_properties(),
                         {psql_name_property, psql_datatype_property, psql_datatype_length_property,
                          psql_datatype_precision_property, psql_datatype_scale_property}))
            composite = psql_type_of(live_object(detail->object_id()));
        break;
    default: break;
    }
    if (composite != nullptr) ids.insert(composite->id());
}

bool postgress_database_schema_generation::object_modification_forces_create(const opf::detail_modified* change) const {
    if (base_schema_generation::object_modification_forces_create(change)) return true;
    const auto* detail = dynamic_cast<const opf::delta_detail*>(change);
    if (change == nullptr || detail == nullptr || detail->object_type() != type::type) return false;
    // A type cannot be renamed in place with its dependants, and an enum's
    // values or a composite's attribute order cannot be changed in place.
    if (psql_changed(change->changed_properties(), {psql_name_property, psql_enum_values_property})) return true;
    for (const opf::position_change* moved : change->child_order_changes())
        if (moved != nullptr && moved->object != nullptr && moved->object->type() == type::type_attribute) return true;
    return false;
}

void postgress_database_schema_generation::sort_objects_to_create(std::uint32_t object_type,
                                                                  std::vector<opf::object*>& objects) const {
    // Columns are added in their table's order, so that ADD COLUMN puts
    // each where the model has it; every other type keeps its collection order.
    if (object_type != type::column) return;
    std::vector<std::pair<std::pair<std::string, std::int32_t>, opf::object*>> keyed;
    keyed.reserve(objects.size());
    for (opf::object* column : objects) {
        const opf::object* owner = column->owner();
        std::string owner_name = owner != nullptr ? opf::fast_unsafe_object_name(owner) : std::string();
        const std::int32_t position = owner != nullptr ? owner->child_position(column) : -1;
        keyed.push_back({{std::move(owner_name), position}, column});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

}  // namespace dbf
