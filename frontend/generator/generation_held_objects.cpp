// Before anything is written: what the run would write that the database
// cannot hold as the model has it (NBXDatabase::objectCannotBeHeld) stops the
// run with an error naming each such object, rather than a script that the
// server refuses half-way, leaving the tables after it unmade.

#include <set>
#include <string>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace dbf {

namespace {

constexpr std::uint32_t held_table_type = 6;
constexpr std::uint32_t held_relation_type = 12;
constexpr std::uint32_t held_partition_type = 48;

}  // namespace

bool base_schema_generation::refuse_what_the_database_cannot_hold() {
    opf::model* model = context_->model();
    const std::uint32_t kind = nbx::NBXModel::databaseType(model);
    // Each object once, in the order the run meets it.
    std::vector<const opf::object*> written;
    std::set<const opf::object*> seen;
    const auto note = [&](const opf::object* o) {
        if (o != nullptr && seen.insert(o).second) written.push_back(o);
    };
    const bool alter = is_alter();
    // A forward run writes a table's foreign keys with "Generate FK", those
    // of the selection; an alter run every relation its changes name.
    const bool foreign_keys = nbx::NBXSchemaGenOptionSet::createFkConstraint(option_set_);
    const auto selected = [&](const opf::object* o) {
        return alter || run_selection_ == nullptr || run_selection_->count(o) != 0;
    };
    std::vector<opf::object*> children;
    if (nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, held_table_type)) {
        for (const opf::object* table : tables_to_create_) {
            note(table);
            children.clear();
            opf::children_by_type(const_cast<opf::object*>(table), children, held_partition_type);
            for (const opf::object* partition : children) note(partition);
            if (!foreign_keys) continue;
            children.clear();
            opf::children_by_type(const_cast<opf::object*>(table), children, held_relation_type);
            for (const opf::object* relation : children)
                if (selected(relation)) note(relation);
        }
    }
    for (const opf::object* o : objects_to_create_)
        if (o->type() == held_relation_type || o->type() == held_partition_type) note(o);
    for (const entry& e : objects_to_alter_) {
        const opf::delta_detail* change = tpx::referencedChange(e);
        if (change != nullptr && change->object_type() == held_relation_type) note(live_object(change->object_id()));
    }

    bool none_refused = true;
    for (const opf::object* o : written) {
        const std::string reason = nbx::NBXDatabase::objectCannotBeHeld(kind, o);
        if (reason.empty()) continue;
        none_refused = false;
        const opf::meta_object* meta = model->meta_model().meta_object(o->type());
        context_->write_error((meta != nullptr ? meta->name() : std::string("Object")) + " " +
                              opf::object_full_path_name(o) + ": cannot be generated: " + reason + "\n");
    }
    if (!none_refused)
        context_->write_error("Schema generation stopped: the database cannot hold what the model says; no "
                              "statement was generated.\n");
    return none_refused;
}

}  // namespace dbf
