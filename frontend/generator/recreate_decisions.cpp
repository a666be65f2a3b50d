// Which changes an alter script cannot express as ALTER statements: a table
// is then re-created (renamed to a temporary name, created anew, filled from
// the temporary copy, the copy dropped), and a view or another object is
// dropped and created again. The decisions are hooks a plug-in may replace;
// the bookkeeping around them is fixed.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace dbf {

namespace {

namespace recreate_type = nbx::meta_type;

// Column properties the decisions read.
constexpr std::uint32_t recreate_not_null = 38;
constexpr std::uint32_t recreate_datatype_precision = 232;
constexpr std::uint32_t recreate_datatype_length = 874;
constexpr std::uint32_t recreate_auto_increment = 599;
constexpr std::uint32_t recreate_default_value = 811;
constexpr std::uint32_t recreate_parent_to_relations = 100;
// View properties and parts.
constexpr std::uint32_t recreate_sql_ddl = 191;
constexpr std::uint32_t recreate_user_defined_view = 195;
constexpr std::uint32_t recreate_user_defined_view_sql = 609;
constexpr std::uint32_t recreate_select_from_name = 1;
constexpr std::uint32_t recreate_parent_table = 57;

bool recreate_is_view_kind(std::uint32_t type) {
    return type == recreate_type::view || type == recreate_type::materialized_view ||
           type == recreate_type::common_table_expression || type == recreate_type::internal_view;
}

// The parts of a view's SELECT whose change re-creates the view.
bool recreate_is_select_part(std::uint32_t type) {
    switch (type) {
    case recreate_type::where:
    case recreate_type::having:
    case recreate_type::group_by:
    case recreate_type::order_by:
    case recreate_type::expression_column:
    case recreate_type::select_from: return true;
    default: return false;
    }
}

// The nearest view above the object, or the object itself when it is one.
const opf::object* recreate_view_above(const opf::object* o) {
    if (o == nullptr) return nullptr;
    if (o->type() == recreate_type::view) return o;
    return o->owner(recreate_type::view);
}

// A recorded or current number of a column's size; `found` is false when
// the value is not a number.
std::int64_t recreate_size_number(const opf::abstract_property* value, bool& found) {
    found = true;
    if (const auto* v = dynamic_cast<const opf::int_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::long_property*>(value)) return static_cast<std::int32_t>(v->value());
    if (const auto* v = dynamic_cast<const opf::long_long_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::short_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::uint_property*>(value)) return v->value();
    found = false;
    return 0;
}

// Whether the size shrank: precision compares as a 32-bit, length as a
// 64-bit signed number.
bool recreate_size_decreased(std::uint32_t property, std::int64_t before, std::int64_t now) {
    if (property == recreate_datatype_precision)
        return static_cast<std::int32_t>(before) > static_cast<std::int32_t>(now);
    return before > now;
}

bool recreate_entry_is_hole(const entry& e) { return tpx::referencedChange(e) == nullptr && tpx::referencedId(e) == 0; }

}  // namespace

// --- the hooks ---------------------------------------------------------------------------

// Only column changes count: a new NOT NULL column without a default, NOT NULL
// set where no value can fill the rows, and a smaller size, unless the option
// set asks for ALTER statements in these cases.
void base_schema_generation::check_for_tables_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr || detail->object_type() != recreate_type::column) return;
    const opf::object* column = live_object(detail->object_id());
    const opf::object* table = column != nullptr ? column->owner(recreate_type::table) : nullptr;
    if (detail->kind() == opf::detail_kind::created) {
        if (column != nullptr && nbx::NBXObject::boolProp(column, recreate_not_null, false) &&
            !nbx::NBXSchemaGenOptionSet::useAlterForNewNotNullColum(option_set_) &&
            column->child_at(recreate_type::default_type, 0) == nullptr && table != nullptr)
            ids.insert(table->id());
        return;
    }
    if (detail->kind() != opf::detail_kind::modified) return;
    const auto* modification = dynamic_cast<const opf::detail_modified*>(detail);
    const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(detail);
    if (modification == nullptr) return;
    for (const std::uint32_t property : modification->changed_properties()) {
        if (property == recreate_not_null) {
            if (nbx::NBXSchemaGenOptionSet::useAlterForColumNotNull(option_set_)) continue;
            if (column != nullptr && nbx::NBXObject::boolProp(column, recreate_not_null, false) &&
                (nbx::NBXObject::stringProp(column, recreate_default_value).empty() ||
                 nbx::NBXObject::boolProp(column, recreate_auto_increment, false)) &&
                table != nullptr)
                ids.insert(table->id());
            return;
        }
        if (property != recreate_datatype_precision && property != recreate_datatype_length) continue;
        if (nbx::NBXSchemaGenOptionSet::useAlterForColumDecreaseSize(option_set_)) continue;
        if (record == nullptr || !record->has_original_entry(property) || column == nullptr) return;
        const std::shared_ptr<opf::abstract_property> now = column->get_property(property);
        if (now == nullptr) continue;
        // A recorded property without a value counts as 0.
        bool number = false;
        const std::shared_ptr<opf::abstract_property> before = record->original_value(property);
        const std::int64_t old_size = before != nullptr ? recreate_size_number(before.get(), number) : 0;
        const std::int64_t new_size = recreate_size_number(now.get(), number);
        if (number && recreate_size_decreased(property, old_size, new_size) && table != nullptr)
            ids.insert(table->id());
        return;
    }
}

// Only changes to the parts of a view's SELECT count.
void base_schema_generation::check_for_objects_to_recreate(const entry& change, std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr || !recreate_is_select_part(detail->object_type())) return;
    const opf::object* view = nullptr;
    switch (detail->kind()) {
    case opf::detail_kind::created: view = recreate_view_above(live_object(detail->object_id())); break;
    case opf::detail_kind::deleted:
        if (const auto* deletion = dynamic_cast<const opf::detail_delete*>(detail))
            view = recreate_view_above(deletion->owner());
        break;
    case opf::detail_kind::modified: {
        const auto* modification = dynamic_cast<const opf::detail_modified*>(detail);
        if (modification == nullptr) break;
        const std::vector<std::uint32_t> changed = modification->changed_properties();
        const bool select_from = detail->object_type() == recreate_type::select_from;
        const bool counts = std::any_of(changed.begin(), changed.end(), [select_from](std::uint32_t p) {
            return p == recreate_sql_ddl ||
                   (select_from && (p == recreate_select_from_name || p == recreate_parent_table));
        });
        if (counts) view = recreate_view_above(live_object(detail->object_id()));
        break;
    }
    default: break;
    }
    if (view != nullptr) ids.insert(view->id());
}

// An existing column moved, or a new column placed before existing ones: the
// database appends new columns, so only a new table has the model's order.
bool base_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    if (change == nullptr) return false;
    // The position of the last column that is not new, per table, read once.
    std::unordered_map<const opf::object*, std::int32_t> last_existing;
    for (const opf::position_change* moved : change->child_order_changes()) {
        const opf::object* column = moved != nullptr ? moved->object : nullptr;
        if (column == nullptr || column->type() != recreate_type::column) continue;
        if (!is_new_object(column->id())) return true;
        const opf::object* table = nbx::NBXObject::tableOwner(column);
        if (table == nullptr) continue;
        auto last = last_existing.find(table);
        if (last == last_existing.end()) {
            std::int32_t position = 0;
            std::int32_t found = -1;
            for (const opf::object* sibling : table->children(opf::obj_filter_type(recreate_type::column, false))) {
                if (!is_new_object(sibling->id())) found = position;
                ++position;
            }
            last = last_existing.emplace(table, found).first;
        }
        const std::int32_t position =
            moved->final_position >= 0 ? moved->final_position : table->child_position(column);
        if (position < last->second) return true;
    }
    return false;
}

bool base_schema_generation::object_modification_forces_create(const opf::detail_modified* change) const {
    const auto* detail = dynamic_cast<const opf::delta_detail*>(change);
    if (detail == nullptr || !recreate_is_view_kind(detail->object_type())) return false;
    for (const std::uint32_t property : change->changed_properties())
        if (property == recreate_user_defined_view || property == recreate_user_defined_view_sql) return true;
    for (const opf::position_change* moved : change->child_order_changes()) {
        const opf::object* child = moved != nullptr ? moved->object : nullptr;
        if (child == nullptr) continue;
        const std::uint32_t type = child->type();
        if (type == recreate_type::view_column || type == recreate_type::select || type == recreate_type::view_relation)
            return true;
    }
    return false;
}

// The relations that refer to a re-created table are dropped and created
// again around it.
void base_schema_generation::process_table_marked_to_recreate(const std::uint32_t& id) {
    const opf::object* table = live_object(id);
    if (table == nullptr) return;
    const std::shared_ptr<opf::abstract_property> list = table->get_property(recreate_parent_to_relations);
    const auto* relations = dynamic_cast<const opf::vector_property*>(list.get());
    if (relations == nullptr) return;
    for (const opf::abstract_property* element : relations->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        opf::object* relation = reference != nullptr ? reference->value() : nullptr;
        if (relation == nullptr || relation->type() != recreate_type::relation) continue;
        objects_to_drop_.emplace_back(relation->id());
        objects_to_create_.push_back(relation);
    }
}

void base_schema_generation::check_for_objects_to_create_again(const entry&, std::set<std::uint32_t>&) const {}

void base_schema_generation::process_object_marked_to_recreate(const std::uint32_t&) {}

// --- the bookkeeping ---------------------------------------------------------------------

void base_schema_generation::sync_recreate_positions() const {
    if (recreate_positions_.size() == tables_to_recreate_.size()) return;
    recreate_positions_.clear();
    for (std::size_t i = 0; i < tables_to_recreate_.size(); ++i)
        recreate_positions_.emplace(entry_id(tables_to_recreate_[i]), i);
}

void base_schema_generation::append_to_recreate(const entry& table) {
    sync_recreate_positions();
    if (!recreate_positions_.emplace(entry_id(table), tables_to_recreate_.size()).second) return;
    tables_to_recreate_.push_back(table);
}

bool base_schema_generation::table_marked_to_recreate(const std::uint32_t& id) const {
    sync_recreate_positions();
    return recreate_positions_.count(id) != 0;
}

bool base_schema_generation::table_marked_to_recreate(const std::uint32_t& id, entry& found) const {
    sync_recreate_positions();
    const auto position = recreate_positions_.find(id);
    if (position == recreate_positions_.end()) return false;
    found = tables_to_recreate_[position->second];
    return true;
}

bool base_schema_generation::table_will_be_recreated(const std::uint32_t& id) const {
    return table_marked_to_recreate(id) &&
           nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, recreate_type::table) &&
           live_object(id) != nullptr;
}

bool base_schema_generation::table_marked_to_create(const std::uint32_t& id) const {
    return std::any_of(tables_to_create_.begin(), tables_to_create_.end(),
                       [id](const opf::object* table) { return table->id() == id; });
}

void base_schema_generation::append_to_alter(const entry& change) {
    if (selecting_alter_) alter_positions_.emplace(entry_id(change), objects_to_alter_.size());
    objects_to_alter_.push_back(change);
}

std::size_t base_schema_generation::alter_position(std::uint32_t id) const {
    if (!selecting_alter_) {
        for (std::size_t i = 0; i < objects_to_alter_.size(); ++i)
            if (entry_id(objects_to_alter_[i]) == id) return i;
        return std::string::npos;
    }
    std::size_t first = std::string::npos;
    const auto range = alter_positions_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) first = std::min(first, it->second);
    return first;
}

void base_schema_generation::remove_from_alter(std::uint32_t id) {
    const std::size_t position = alter_position(id);
    if (position == std::string::npos) return;
    if (!selecting_alter_) {
        objects_to_alter_.erase(objects_to_alter_.begin() + static_cast<std::ptrdiff_t>(position));
        return;
    }
    const auto range = alter_positions_.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second != position) continue;
        alter_positions_.erase(it);
        break;
    }
    objects_to_alter_[position] = entry(std::uint32_t{0});
}

void base_schema_generation::add_tables_to_recreate(const entry& change) {
    std::set<std::uint32_t> ids;
    check_for_tables_to_recreate(change, ids);
    for (const std::uint32_t id : ids) {
        if (table_marked_to_recreate(id)) continue;
        append_to_recreate(entry(id));
        process_table_marked_to_recreate(id);
    }
}

void base_schema_generation::add_objects_to_recreate(const entry& change) {
    std::set<std::uint32_t> ids;
    check_for_objects_to_recreate(change, ids);
    for (const std::uint32_t id : ids) add_object_to_recreate(id);
    ids.clear();
    check_for_objects_to_create_again(change, ids);
    for (const std::uint32_t id : ids) add_object_to_create_again(id);
}

// Into the lists of other objects, where the create pass of its own type
// finds it, once. Its alter entry goes: the hook is asked at every change,
// so the object's own change, selected before or after this one, is taken
// off when the hook names it there too.
void base_schema_generation::add_object_to_create_again(std::uint32_t id) {
    opf::object* object = live_object(id);
    if (object == nullptr) return;
    remove_from_alter(id);
    if (std::find(objects_to_create_.begin(), objects_to_create_.end(), object) == objects_to_create_.end())
        objects_to_create_.push_back(object);
}

// Views go to the view lists. Materialized views and the other view kinds
// go to the lists of other objects, where the create pass of their own type
// finds them: the view passes generate views (14) only.
bool base_schema_generation::add_object_to_recreate(std::uint32_t id) {
    opf::object* object = live_object(id);
    if (object == nullptr) return false;
    switch (object->type()) {
    case recreate_type::view: return process_object_to_recreate(object, views_to_create_, views_to_drop_);
    case recreate_type::type: return process_object_to_recreate(object, types_to_create_, types_to_drop_);
    case recreate_type::role: return process_object_to_recreate(object, roles_to_create_, roles_to_drop_);
    default: return process_object_to_recreate(object, objects_to_create_, objects_to_drop_);
    }
}

bool base_schema_generation::process_object_to_recreate(opf::object* object, std::vector<opf::object*>& create_list,
                                                        std::vector<entry>& drop_list) {
    if (std::find(create_list.begin(), create_list.end(), object) != create_list.end()) return false;
    create_list.push_back(object);
    const std::uint32_t id = object->id();
    const bool dropped =
        std::any_of(drop_list.begin(), drop_list.end(), [this, id](const entry& e) { return entry_id(e) == id; });
    if (!dropped) {
        const std::size_t altered = alter_position(id);
        if (altered != std::string::npos) {
            // Dropped and created again, it is not altered: its alter entry
            // names it in the drop list.
            drop_list.push_back(objects_to_alter_[altered]);
            remove_from_alter(id);
        } else {
            drop_list.emplace_back(id);
        }
    }
    process_object_marked_to_recreate(id);
    return true;
}

bool base_schema_generation::proxy_object_table_owner(const entry& e, std::uint32_t& table_id) const {
    entry current = e;
    entry owner;
    while (entry_owner(current, owner)) {
        const opf::meta_object* meta = entry_meta_type(owner);
        if (meta == nullptr || meta->id() == opf::meta_type::model) return false;
        if (meta->id() == recreate_type::table) {
            table_id = entry_id(owner);
            return true;
        }
        current = owner;
    }
    return false;
}

// What belongs to a re-created table is made by the table's own templates.
// Besides, nothing that is created anew is altered: not a re-created table
// (also one marked by a later change than its own), and not an object that
// is dropped and created again.
void base_schema_generation::remove_table_for_recreate_dependent_objects() {
    sync_recreate_positions();
    const auto in_recreated_table = [this](const entry& e) {
        std::uint32_t table = 0;
        return proxy_object_table_owner(e, table) && recreate_positions_.count(table) != 0;
    };
    objects_to_create_.erase(std::remove_if(objects_to_create_.begin(), objects_to_create_.end(),
                                            [this](const opf::object* o) {
                                                const opf::object* table = o->owner(recreate_type::table);
                                                return table != nullptr && recreate_positions_.count(table->id()) != 0;
                                            }),
                             objects_to_create_.end());

    std::unordered_set<std::uint32_t> dropped;
    for (const std::vector<entry>* list : {&objects_to_drop_, &views_to_drop_, &types_to_drop_, &roles_to_drop_})
        for (const entry& e : *list) dropped.insert(entry_id(e));
    std::unordered_set<std::uint32_t> created_again;
    for (const std::vector<opf::object*>* list :
         {&objects_to_create_, &views_to_create_, &types_to_create_, &roles_to_create_})
        for (const opf::object* o : *list)
            if (dropped.count(o->id()) != 0) created_again.insert(o->id());
    objects_to_alter_.erase(std::remove_if(objects_to_alter_.begin(), objects_to_alter_.end(),
                                           [&](const entry& e) {
                                               if (recreate_entry_is_hole(e)) return true;
                                               const std::uint32_t id = entry_id(e);
                                               return recreate_positions_.count(id) != 0 ||
                                                      created_again.count(id) != 0 || in_recreated_table(e);
                                           }),
                            objects_to_alter_.end());
    alter_positions_.clear();

    objects_to_drop_.erase(std::remove_if(objects_to_drop_.begin(), objects_to_drop_.end(), in_recreated_table),
                           objects_to_drop_.end());
}

}  // namespace dbf
