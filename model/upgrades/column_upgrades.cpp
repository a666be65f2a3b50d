#include "upgrades/column_upgrades.h"

#include <array>
#include <cstdint>
#include <vector>

#include "nbx/auto_naming.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t n_value = 805;

std::vector<opf::object*> columnChildrenOfType(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    for (opf::object* child : owner->children())
        if (child->type() == child_type) found.push_back(child);
    return found;
}

// Every like child without an N value gets the next one: one more than the
// largest its like objects hold, counted once per owner and type.
bool numberChildrenOfType(upgrade_run& run, const opf::object* owner, std::uint32_t child_type) {
    std::int32_t next = 0;
    for (opf::object* child : columnChildrenOfType(owner, child_type)) {
        if (child->has_local_property(n_value)) continue;
        if (next == 0) next = NBXAutoNaming::MacroProcessing::nextN_Val(child);
        if (!run.set(child, n_value, opf::int_property(next))) return false;
        ++next;
    }
    return true;
}

// A local old value moved to its new property; a refusal is recorded.
void moveColumnDefault(upgrade_run& run, opf::object* o, std::uint32_t old_property, std::uint32_t new_property) {
    const std::shared_ptr<opf::abstract_property> value = o->get_local_property(old_property);
    if (value == nullptr) return;
    if (run.set(o, new_property, *value)) (void)run.erase(o, old_property);
}

}  // namespace

bool notNullConstraintNamesNotGenerated(upgrade_run& run) {
    constexpr std::uint32_t generate_name = 117;
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table)) {
        for (const opf::object* column : columnChildrenOfType(table, type::column)) {
            opf::object* constraint = column->child_at(type::not_null_constraint, 0);
            if (constraint == nullptr || opf::object_name(constraint) != "Not_Null_Constraint") continue;
            if (!run.set(constraint, generate_name, opf::bool_property(false))) return false;
        }
    }
    return true;
}

bool addDefaultTemplateAndColumnDefaults(upgrade_run& run) {
    constexpr std::uint32_t default_default_template = 812;
    opf::object* made = createDefaultTemplate(run, type::default_template, default_default_template);
    if (made != nullptr) {
        for (opf::object* other : columnChildrenOfType(run.root(), type::default_template)) {
            if (other == made || !other->inherits_from_list(type::default_template).empty()) continue;
            if (!run.inheritFrom(other, made)) break;
        }
    }
    std::vector<opf::object*> holders;
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table))
        for (opf::object* column : columnChildrenOfType(table, type::column)) holders.push_back(column);
    for (opf::object* column_template : columnChildrenOfType(run.root(), type::column_template))
        holders.push_back(column_template);
    constexpr std::array<std::array<std::uint32_t, 2>, 3> moved = {{{55, 811}, {572, 813}, {682, 814}}};
    for (opf::object* holder : holders)
        for (const auto& [old_property, new_property] : moved)
            moveColumnDefault(run, holder, old_property, new_property);
    // What was refused is in the run; the step goes on.
    return true;
}

bool numberTableChildren(upgrade_run& run) {
    constexpr std::array<std::uint32_t, 5> numbered = {type::column, type::relation, type::key_constraint,
                                                       type::table_check_constraint, type::index};
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table)) {
        for (const std::uint32_t child_type : numbered) {
            if (!numberChildrenOfType(run, table, child_type)) return false;
            if (child_type != type::column) continue;
            for (const opf::object* column : columnChildrenOfType(table, type::column))
                if (!numberChildrenOfType(run, column, type::column_check_constraint)) return false;
        }
    }
    return true;
}

}  // namespace nbx::upgrades
