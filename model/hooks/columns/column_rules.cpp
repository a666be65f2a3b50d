#include "hooks/columns/column_rules.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/table.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/rule_run_memo.h"

namespace nbx::columns {
namespace {

using namespace column_property;

using NBXPropertyDependency::prop_inheritable_from_domain_only;

bool readColumnFlag(const opf::object* o, std::uint32_t property_id) {
    return NBXObject::boolProp(o, property_id, false);
}

bool columnRulesInNormalModelState(const opf::object* o) {
    return o->model() != nullptr && NBXModel::modelState(o->model()) == NBXModel::Normal;
}

// The kinds where a table has at most one identity column.
bool identityIsOnePerTable(std::uint32_t kind) {
    return NBXDatabaseOracle::isOracleDatabase(kind) || NBXDatabaseSQLServer::isSQLServerDatabase(kind) ||
           NBXDatabase::isDB2Family(kind) || kind == 337;
}

NBXPropertyDependency::rule_table buildColumnRules() {
    NBXPropertyDependency::rule_table table;
    auto one_per_table = [] { return std::make_unique<enforce_only_one_column_with_prop_per_table>(); };
    auto template_only = [] { return std::make_unique<prop_inheritable_from_domain_only>(); };
    table.add_rule(auto_increment, one_per_table());
    table.add_rule(is_rowguidcol, one_per_table());
    table.add_rule(uses_filestream, std::make_unique<check_table_filestream_filegroup_ref>());
    table.add_rule(not_null, template_only());
    table.add_rule(comment, template_only());
    table.add_rule(definition, template_only());
    table.add_rule(rtf_definition, template_only());
    table.add_rule(column_rule, template_only());
    table.add_rule(auto_increment, template_only());
    table.add_rule(not_null, std::make_unique<enforce_not_null>());
    table.add_rule(column_default, template_only());
    table.add_rule(schema, template_only());
    table.add_rule(generated_always_as_row, one_per_table());
    return table;
}

// The triggers of the template-only rules, in table order.
constexpr std::uint32_t template_only_triggers[] = {not_null,    comment,        definition,     rtf_definition,
                                                    column_rule, auto_increment, column_default, schema};

}  // namespace

namespace {
// Built when the library loads, not on first use: every mark of a column
// asks for the table, and a guarded local static cost each of those a check
// of its guard. Only hooks ask for it, and no hook runs while libraries load.
const NBXPropertyDependency::rule_table column_rules = buildColumnRules();
}  // namespace

const NBXPropertyDependency::rule_table& columnRules() { return column_rules; }

namespace {
// The column whose template-only rules last ran through without changing
// anything, and the model's change stamp then. A foreign-key column asks
// them again and again as it trades its template for its parent column (its
// relation listed, the trade checked, made and checked again); while the
// stamp stays, nothing they read has changed and each mark is still what
// they decided. A run that changed something is not taken as settled: the
// hooks of its marks may have changed what an earlier rule read. A plain
// thread-local record (initial-exec, as the rules' memo reaches its state).
struct settled_column {
    const opf::object* column = nullptr;
    const opf::model* m = nullptr;
    std::uint64_t stamp = 0;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit settled_column last_settled;

// An undo notes its change after the observers heard it, and a rollback
// takes changes back: while either runs the stamp does not tell.
bool stampTells(const opf::model* m) { return m != nullptr && !m->in_rollback() && !m->in_undo() && !m->in_redo(); }

// Whether each of the eight marks is what its rule decides from the
// column's first entry, so that the rules would change nothing: the eight
// answers share their reads, made once here rather than once per rule. A
// rule run after another changed something decides on the model as then:
// only a column whose marks all stand is left without running them.
bool marksStandAsJudgedByFirstEntry(const opf::object* column) {
    const NBXObject::inheritance_from_source answers =
        NBXObject::inheritanceFromSource(column, column->inherits_from_at(0));
    return std::ranges::all_of(template_only_triggers, [&](std::uint32_t trigger) {
        return column->is_not_inheritable(trigger) != answers.can_be_inherited(trigger);
    });
}

}  // namespace

bool NBXColumn::applyTemplateOnlyRules(opf::object* column) {
    const opf::model* m = column->model();
    const bool stamp_tells = stampTells(m);
    const std::uint64_t before = stamp_tells ? m->change_stamp() : 0;
    if (stamp_tells && last_settled.column == column && last_settled.m == m && last_settled.stamp == before)
        return true;
    {
        // A column without a template is cut off from all eight exactly while
        // it is a foreign key column: asked once while no rule changes anything.
        const object_rules::foreign_key_column_memo same_answer;
        if (!marksStandAsJudgedByFirstEntry(column)) {
            const prop_inheritable_from_domain_only rule;
            for (const std::uint32_t trigger : template_only_triggers)
                if (!rule.apply(column, trigger)) return false;
        }
    }
    if (stamp_tells && m->change_stamp() == before) last_settled = {column, m, before};
    return true;
}

bool enforce_only_one_column_with_prop_per_table::apply(opf::object* o, std::uint32_t trigger) const {
    opf::object* owner = o->owner();
    if (owner == nullptr) return true;
    const std::uint32_t kind = NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType);
    // The siblings only once the column holds the trigger: a new column
    // taking its template mostly does not, and gathering them each time
    // made creating the columns of one table quadratic.
    auto siblings = [&] {
        std::vector<opf::object*> others;
        const std::size_t count = owner->num_children_of_type(o->type());
        for (std::size_t i = 0; i < count; ++i) {
            opf::object* sibling = owner->child_at(o->type(), static_cast<std::uint32_t>(i));
            if (sibling != o) others.push_back(sibling);
        }
        return others;
    };
    if (trigger == auto_increment || trigger == is_rowguidcol) {
        if (!NBXColumn::isColumn(o)) return true;
        if (trigger == auto_increment && !identityIsOnePerTable(kind)) return true;
        // The column's flag as the run's memo has it: the template-based
        // rules that ran on the same mark have mostly just read it. The
        // model's state is asked only of a column that holds the flag.
        if (!NBXPropertyDependency::runFlag(o, trigger, &readColumnFlag) || !columnRulesInNormalModelState(o) ||
            NBXTableOrViewColumn::isFK(o))
            return true;
        if (NBXObject::ownerTable(o) == nullptr) return true;
        for (opf::object* sibling : siblings()) {
            if (!NBXObject::boolProp(sibling, trigger, false)) continue;
            if (!sibling->set_property(trigger, opf::bool_property(false))) return false;
        }
        return true;
    }
    if (trigger == generated_always_as_row) {
        const std::int16_t value = NBXObject::shortProp(o, trigger, 0);
        if (value == 0 || !NBXDatabaseSQLServer::isSQLServerDatabase(kind) || !columnRulesInNormalModelState(o))
            return true;
        for (opf::object* sibling : siblings()) {
            if (NBXObject::shortProp(sibling, trigger, 0) != value) continue;
            if (!sibling->delete_property(trigger)) return false;
        }
    }
    return true;
}

bool check_table_filestream_filegroup_ref::apply(opf::object* o, std::uint32_t trigger) const {
    if (trigger != uses_filestream ||
        !NBXDatabaseSQLServer::isSQLServerDatabase(
            NBXPropertyDependency::runDatabaseKind(o, &NBXObject::databaseType)) ||
        !NBXColumn::isColumn(o))
        return true;
    opf::object* owner = o->owner();
    if (owner == nullptr || !object_rules::isTableBase(owner->type())) return true;
    const bool uses_it = NBXObject::boolProp(o, uses_filestream, false);
    // This rule is the only one that takes the filegroup from a table, and
    // only while none of its columns uses FILESTREAM; every column that
    // takes FILESTREAM up gives it back. So a table without the filegroup
    // stays so when one more column does not use FILESTREAM, without asking
    // each of its columns (which made adding the columns of one table
    // quadratic).
    if (!uses_it && owner->is_not_inheritable(filestream_dataspace) && !owner->has_local_property(filestream_dataspace))
        return true;
    const bool has_filestream_column = uses_it || tables::NBXTable::hasFilestreamColumns(owner);
    // The rule never fails the change: a filegroup the table cannot give up
    // stays until the table's own rules decide.
    (void)opf::allow_property(owner, filestream_dataspace, has_filestream_column, true);
    return true;
}

namespace {
// A nullable column the rule below left as it found it, whether it must be
// NOT NULL, and the model's change stamp then: the column's hook after a
// mark of NOT NULL asks both again right after the rule ran. A plain
// thread-local record (initial-exec), as the rules' memo reaches its state.
struct nullable_column {
    const opf::object* column = nullptr;
    const opf::model* m = nullptr;
    std::uint64_t stamp = 0;
    bool must_be_not_null = false;
};
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit nullable_column last_nullable;
}  // namespace

bool enforce_not_null::apply(opf::object* o, std::uint32_t) const {
    if (o->state() != opf::state_normal) return true;
    opf::object* constraint = NBXColumn::notNullConstraint(o);
    if (!NBXBaseColumnDomain::isNotNull(o)) {
        const bool must = NBXTableOrViewColumn::mustBeNotNull(o);
        if (must || constraint == nullptr || constraint->state() != opf::state_normal) {
            if (const opf::model* m = o->model(); stampTells(m)) last_nullable = {o, m, m->change_stamp(), must};
            return true;
        }
        return opf::framework::instance().delete_object(constraint);
    }
    return constraint != nullptr || NBXColumn::createNotNullConstraint(o) != nullptr;
}

bool keptNullableAnswer(const opf::object* column, bool& must_be_not_null) {
    const nullable_column& kept = last_nullable;
    const opf::model* m = column->model();
    if (kept.column != column || kept.m != m || !stampTells(m) || m->change_stamp() != kept.stamp) return false;
    must_be_not_null = kept.must_be_not_null;
    return true;
}

}  // namespace nbx::columns
