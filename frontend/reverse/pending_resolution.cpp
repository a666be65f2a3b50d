// What a reader recorded by name besides relations: the parents of view
// relations, the SQL texts stored once every object exists, and object-
// reference properties. Also turning a view into a user-defined one.

#include <cstdint>
#include <set>
#include <vector>

#include "dbf/action_cancelled_exception.h"
#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

constexpr std::uint32_t pending_table_type = 6;
constexpr std::uint32_t pending_view_type = 14;
constexpr std::uint32_t pending_select_type = 41;
constexpr std::uint32_t pending_name_property = 1;
constexpr std::uint32_t pending_parent_table_property = 57;
constexpr std::uint32_t pending_system_name_property = 344;
constexpr std::uint32_t pending_parent_name_property = 565;
constexpr std::uint32_t pending_sql_ddl_property = 191;
constexpr std::uint32_t pending_user_defined_property = 195;
constexpr std::uint32_t pending_user_defined_sql_property = 609;
constexpr std::uint32_t pending_vector_datatype = 1;
constexpr std::uint32_t pending_must_exist_attribute = 9;

bool pending_must_exist(const opf::meta_property* meta) {
    const auto value = meta != nullptr ? meta->attribute_value(pending_must_exist_attribute) : nullptr;
    const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
    return flag != nullptr && flag->value();
}

}  // namespace

bool base_reverse_engineer::resolve_view_relations() {
    if (context_ == nullptr) return false;
    if (pending_view_relations.empty()) return true;
    context_->write_message("Resolving View Relationships...");
    context_->set_new_progress_range(static_cast<long>(pending_view_relations.size()), 1);
    opf::model* m = context_->model();
    // Handled records are erased together at the end (see resolve_relations).
    std::size_t handled = 0;
    const auto erase_handled = [&] {
        pending_view_relations.erase(pending_view_relations.begin(),
                                     pending_view_relations.begin() + static_cast<std::ptrdiff_t>(handled));
    };
    try {
        for (; handled < pending_view_relations.size(); ++handled) {
            if (context_->is_cancelled()) throw action_cancelled_exception();
            context_->advance_progress(1);
            const view_relation_info record = pending_view_relations[handled];
            opf::object* relation = m->find_object(record.relation_id);
            if (relation == nullptr) continue;
            const std::string& name = record.parent_name;
            opf::object* parent = object_from_map(pending_table_type, name);
            if (parent == nullptr) parent = object_from_map(pending_view_type, name);
            if (parent == nullptr) parent = retrive_table_or_view_from_synonym(name, nullptr);
            if (parent == nullptr && context_->load_referenced_objects()) {
                parent = load_object(m->as_object(), pending_table_type, name);
                if (parent == nullptr) parent = load_table_or_view(name);
            }
            if (parent == nullptr) {
                last_error_ = "Relationship " + opf::object_full_path_name(relation, nullptr, false) +
                              " unresolvable. Parent table/view " + name + " is not part of the model.";
                if (!relation->set_property(pending_parent_name_property, opf::string_property(name))) {
                    ++handled;
                    erase_handled();
                    return false;
                }
                context_->write_warning(last_error_);
                continue;
            }
            bool ok = relation->set_property(pending_parent_table_property, opf::reference_property(parent));
            if (ok && opf::equals_no_case(opf::fast_unsafe_object_name(parent), opf::object_name(relation)))
                ok = relation->set_property(pending_system_name_property, opf::bool_property(true));
            if (!ok) {
                ++handled;
                erase_handled();
                return false;
            }
        }
    } catch (...) {
        erase_handled();
        throw;
    }
    erase_handled();
    return true;
}

bool base_reverse_engineer::resolve_sql_expressions_objects() {
    if (context_ == nullptr) return false;
    if (pending_sql_expressions.empty()) return true;
    context_->write_message("Resolving SQL Expressions...");
    context_->set_new_progress_range(static_cast<long>(pending_sql_expressions.size()), 1);
    opf::model* m = context_->model();
    for (const sql_expression_info& record : pending_sql_expressions) {
        if (context_->is_cancelled()) throw action_cancelled_exception();
        context_->advance_progress(1);
        opf::object* o = m->find_object(record.object_id);
        if (o == nullptr) continue;
        // The object derives its name from the text, unless the reader read one.
        if (!o->set_property(pending_sql_ddl_property, opf::string_property(record.sql_text))) return false;
        if (o->has_local_property(pending_name_property) && !o->delete_property(pending_name_property)) return false;
        if (!record.name.empty() && !opf::equals_no_case(record.name, opf::object_name(o)) &&
            !o->set_property(pending_name_property, opf::string_property(record.name)))
            return false;
    }
    return true;
}

bool base_reverse_engineer::resolve_reference_properties() {
    if (context_ == nullptr) return false;
    if (pending_references.empty()) return true;
    context_->write_message("Resolving Reference Properties...");
    context_->set_new_progress_range(static_cast<long>(pending_references.size()), 1);
    opf::model* m = context_->model();
    const opf::meta_model& meta_model = opf::framework::instance().meta_model();
    std::size_t handled = 0;
    // A holder deleted for one record is not touched for the next.
    std::set<const opf::object*> deleted_holders;
    const auto erase_handled = [&] {
        pending_references.erase(pending_references.begin(),
                                 pending_references.begin() + static_cast<std::ptrdiff_t>(handled));
    };
    try {
        for (; handled < pending_references.size(); ++handled) {
            context_->advance_progress(1);
            const reference_info record = pending_references[handled];
            opf::object* target = object_from_map(record.target_type, record.target_name);
            if (target == nullptr)
                target = load_referenced_object(m->as_object(), record.target_type, record.target_name);
            if (context_->is_cancelled()) throw action_cancelled_exception();
            opf::object* holder = record.holder;
            if (holder == nullptr || deleted_holders.count(holder) != 0) continue;
            const opf::meta_object* meta = meta_model.meta_object(holder->type());
            const opf::meta_property* property = meta != nullptr ? meta->property(record.property_id) : nullptr;
            if (target != nullptr) {
                // A refused change leaves the holder as the reader made it.
                const bool set =
                    property != nullptr && property->datatype() == pending_vector_datatype
                        ? holder->append_vecprop_element(record.property_id, opf::reference_property(target))
                        : holder->set_property(record.property_id, opf::reference_property(target));
                (void)set;
                continue;
            }
            last_error_ =
                "Reference property unresolvable. Object " + record.target_name + " is not part of the model.";
            if (pending_must_exist(property)) {
                // The holder cannot live without its target: say so before it goes.
                context_->write_warning(last_error_);
                log(last_error_);
                if (opf::framework::instance().delete_object(holder)) deleted_holders.insert(holder);
            }
        }
    } catch (...) {
        erase_handled();
        throw;
    }
    erase_handled();
    return true;
}

bool base_reverse_engineer::make_view_user_defined(opf::object* view, const std::string& sql_text) {
    std::vector<opf::object*> selects;
    opf::children_by_type(view, selects, pending_select_type);
    for (opf::object* select : selects) {
        if (select->is_attached(view)) {
            const bool detached = select->remove_observer(view);
            (void)detached;
        }
        if (!opf::framework::instance().delete_object(select)) return false;
    }
    const bool marked = view->set_property(pending_user_defined_property, opf::bool_property(true));
    const bool texted = view->set_property(pending_user_defined_sql_property, opf::string_property(sql_text));
    (void)marked;
    (void)texted;
    return true;
}

}  // namespace dbf
