// The create pass of a type, the view pass, the alter pass of a type and the
// triggers written at the end of their tables and views.

#include <string>
#include <unordered_set>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "tpx/client_context.h"

namespace dbf {

namespace {

constexpr std::uint32_t create_pass_model_type = 1;
constexpr std::uint32_t create_pass_table_type = 6;
constexpr std::uint32_t create_pass_role_type = 10;
constexpr std::uint32_t create_pass_trigger_type = 13;
constexpr std::uint32_t create_pass_view_type = 14;
constexpr std::uint32_t create_pass_user_type_type = 55;
constexpr std::uint32_t create_pass_create_script = 242;
constexpr std::uint32_t create_pass_alter_script = 320;
constexpr std::uint32_t create_pass_triggers_at_end_option = 1392;
constexpr std::uint32_t create_pass_trigger_at_end = 1200;

// Their lists keep the dependency order of the selection.
bool create_pass_keeps_dependency_order(std::uint32_t type) {
    return type == create_pass_table_type || type == create_pass_role_type || type == create_pass_view_type ||
           type == create_pass_user_type_type;
}

}  // namespace

bool base_schema_generation::generate_create_object_type(std::uint32_t type, const std::vector<opf::object*>& list,
                                                         unsigned database_type) {
    if (!is_alter() && !nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, type)) return true;
    // Triggers of tables and views come with their owners' triggers at the end.
    const bool model_triggers_only = type == create_pass_trigger_type && !is_alter();
    std::vector<opf::object*> objects;
    for (opf::object* o : list) {
        if (o->type() != type) continue;
        if (model_triggers_only && (o->owner() == nullptr || o->owner()->type() != create_pass_model_type)) continue;
        objects.push_back(o);
    }
    if (!create_pass_keeps_dependency_order(type)) sort_objects_to_create(type, objects);
    context_->write_message("Generating " + type_display_plural(type, database_type) + " ...\n");
    for (opf::object* o : objects) {
        check_cancelled();
        generate_pre_script(o);
        tpx::TPXClientContext client = client_context(o);
        scripts_.push_back(evaluate(*script_property_text(o, create_pass_create_script), client, o));
        generate_post_script(o);
        advance(type, object_created);
    }
    return true;
}

bool base_schema_generation::generate_create_views() {
    const bool views = generate_create_object_type(create_pass_view_type, views_to_create_, 0);
    const bool triggers = generate_triggers_at_end(views_to_create_, true, false);
    return views && triggers;
}

bool base_schema_generation::generate_alter_objects(std::uint32_t type, unsigned database_type) {
    if (!is_alter()) return true;
    std::vector<entry> entries;
    for (const entry& e : objects_to_alter_) {
        const opf::delta_detail* change = tpx::referencedChange(e);
        if (change != nullptr && change->object_type() == type) entries.push_back(e);
    }
    if (entries.empty()) return true;
    context_->write_message("Generating Alter Statemens for " + type_display_plural(type, database_type) + " ...\n");
    sort_entries(entries);
    sort_objects_to_alter(type, entries);
    for (const entry& e : entries) {
        check_cancelled();
        opf::object* live = live_object(tpx::referencedChange(e)->object_id());
        tpx::TPXClientContext client = client_context(e);
        std::string text = evaluate(*script_property_text(live, create_pass_alter_script), client, live);
        if (!text.empty()) scripts_.push_back(std::move(text));
        advance(type, alter_statement);
    }
    return true;
}

void base_schema_generation::sort_objects_to_alter(std::uint32_t, std::vector<entry>&) const {}

std::unordered_set<const opf::object*> base_schema_generation::triggers_waiting_for_later_objects() const { return {}; }

bool base_schema_generation::generate_triggers_at_end(const std::vector<opf::object*>& owners, bool at_owners,
                                                      bool waiting_only) {
    if (!nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, create_pass_trigger_type)) return true;
    if (waiting_only && waiting_triggers_ == nullptr) return true;
    const bool all = nbx::NBXObject::boolProp(option_set_, create_pass_triggers_at_end_option, false);
    const auto written_here = [&](const opf::object* trigger) {
        const bool waiting = waiting_triggers_ != nullptr && waiting_triggers_->contains(trigger);
        if (waiting_only || waiting) return waiting && !at_owners;
        return all || nbx::NBXObject::boolProp(trigger, create_pass_trigger_at_end, false);
    };
    std::vector<opf::object*> triggers;
    for (opf::object* owner : owners) {
        check_cancelled();
        triggers.clear();
        opf::children_by_type(owner, triggers, create_pass_trigger_type);
        sort_objects_to_create(create_pass_trigger_type, triggers);
        for (opf::object* trigger : triggers) {
            if (!written_here(trigger)) continue;
            tpx::TPXClientContext client = client_context(trigger);
            std::string text = evaluate(*script_property_text(trigger, create_pass_create_script), client, trigger);
            if (text.empty()) continue;
            generate_pre_script(trigger);
            scripts_.push_back(std::move(text));
            generate_post_script(trigger);
        }
    }
    return true;
}

}  // namespace dbf
