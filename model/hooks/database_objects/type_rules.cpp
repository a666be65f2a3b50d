// The rule tables of Types and of datatype users.

#include "hooks/database_objects/type_rules.h"

#include <memory>
#include <optional>
#include <vector>

#include "hooks/database_objects/type.h"
#include "hooks/database_objects/type_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::database_objects {

namespace {

using NBXPropertyDependency::rule_table;
using NBXPropertyDependency::simple_dependency_rule;

bool typeAllows(opf::object* type, std::uint32_t property_id) { return NBXType::allowsPropToBeSet(type, property_id); }

bool typeUserAllows(opf::object* user, std::uint32_t property_id) {
    return NBXTypeUser::allowsPropToBeSet(user, property_id);
}

void addTypeRules(rule_table& table, std::uint32_t trigger, std::initializer_list<std::uint32_t> dependents) {
    for (const std::uint32_t dependent : dependents)
        table.add_rule(trigger, std::make_unique<simple_dependency_rule>(dependent, &typeAllows));
}

rule_table buildTypeRules() {
    rule_table table;
    addTypeRules(
        table, type_prop::type_kind,
        {type_prop::extends_type, type_prop::varray_length, type_prop::datatype, type_prop::assembly, type_prop::module,
         type_prop::generate_as, type_prop::inline_length, type_prop::without_comparisons, 870, type_prop::ref_using});
    table.add_rule(type_prop::type_kind, std::make_unique<check_for_sub_table_rule>());
    addTypeRules(table, type_prop::type_kind,
                 {type_prop::enum_values, type_prop::input_function, type_prop::output_function, 925, 926, 923, 924,
                  920, 922, 921, 927, 1022, 1023, 1024, 1025});
    addTypeRules(table, type_prop::extends_type, {870, type_prop::ref_using});
    addTypeRules(table, type_prop::datatype, {type_prop::column_rule, type_prop::column_default});
    addTypeRules(table, type_prop::datatype_length, {type_prop::column_rule, type_prop::column_default});
    addTypeRules(table, type_prop::generate_as,
                 {type_prop::column_rule, type_prop::column_default, type_prop::not_null});
    addTypeRules(table, type_prop::column_default, {type_prop::default_future_only});
    addTypeRules(table, type_prop::column_rule, {type_prop::rule_future_only});
    return table;
}

// Not Null of columns, column templates and materialized-view columns only.
class column_simple_dependency final : public NBXPropertyDependency::rule {
public:
    explicit column_simple_dependency(std::uint32_t dependent) : dependent_(dependent) {}

    bool apply(opf::object* o, std::uint32_t) const override {
        if (!appliesTo(o)) return true;
        const bool allowed = NBXTypeUser::allowsPropToBeSet(o, dependent_);
        // Whether the column may inherit NOT NULL matters only to lift a
        // mark it has; a column taking its template has none yet.
        const bool lift =
            allowed && o->is_not_inheritable(dependent_) && NBXObject::propertyCanBeInherited(o, dependent_, nullptr);
        return opf::allow_property(o, dependent_, allowed, lift);
    }

    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override {
        if (!appliesTo(o) || o->has_local_property(trigger) || !o->is_not_inheritable(dependent_)) return true;
        if (new_template == nullptr || !NBXTypeUser::allowsPropToBeSet(new_template, dependent_)) return true;
        return o->set_not_inheritable(dependent_, false);
    }

private:
    static bool appliesTo(const opf::object* o) {
        const std::uint32_t t = o->type();
        return t == meta_type::column || t == meta_type::column_template || t == meta_type::mview_column;
    }
    std::uint32_t dependent_;
};

// Whether the object's type lets the property be inherited from a template.
bool typeLetsInherit(const opf::object* o, std::uint32_t property_id) {
    const opf::model* m = o->model();
    const opf::meta_model& mm =
        m != nullptr ? const_cast<opf::model*>(m)->meta_model() : opf::framework::instance().meta_model();
    return opf::property_can_be_inherited(o->type(), property_id, mm);
}

// The datatype properties a new datatype re-decides, in order, each decided
// as a simple dependency rule of its own decides it. What the decisions ask
// of the datatype (its built-in Type's catalog entry, whether it is a REF)
// is asked once for them all: a column's rules decide them for every column
// that takes its template. It is asked again once a step's consequences
// left the user another built-in Type, or none.
class datatype_properties_rule final : public NBXPropertyDependency::rule {
public:
    explicit datatype_properties_rule(std::initializer_list<std::uint32_t> dependents) {
        for (const std::uint32_t dependent : dependents)
            each_.push_back(std::make_unique<simple_dependency_rule>(dependent, &typeUserAllows));
    }

    bool apply(opf::object* o, std::uint32_t) const override {
        std::optional<NBXTypeUser::datatype_facts> facts;
        for (const std::unique_ptr<simple_dependency_rule>& each : each_) {
            const opf::object* builtin = NBXTypeUser::builtinType(o);
            if (!facts || builtin == nullptr || facts->builtin() != builtin) facts.emplace(o, builtin);
            const std::uint32_t dependent = each->dependent();
            const bool allowed = NBXTypeUser::allowsPropToBeSet(o, dependent, *facts);
            // Whether the type lets the property be inherited matters only
            // to lift a block the property has; most find none.
            const bool lift = allowed && o->is_not_inheritable(dependent) && typeLetsInherit(o, dependent);
            if (!opf::allow_property(o, dependent, allowed, lift)) return false;
        }
        return true;
    }

    bool check(opf::object* o, std::uint32_t trigger, opf::object* new_template) const override {
        for (const std::unique_ptr<simple_dependency_rule>& each : each_)
            if (!each->check(o, trigger, new_template)) return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<simple_dependency_rule>> each_;
};

rule_table buildTypeUserRules() {
    rule_table table;
    table.add_rule(type_prop::datatype, std::make_unique<column_simple_dependency>(type_prop::not_null));
    table.add_rule(type_prop::datatype,
                   std::make_unique<datatype_properties_rule>(std::initializer_list<std::uint32_t>{
                       type_prop::reference_type, type_prop::ref_constraint_type, type_prop::ref_scope_table,
                       type_prop::datatype_length, type_prop::datatype_precision, type_prop::datatype_scale,
                       type_prop::char_semantics}));
    for (const std::uint32_t dependent : {type_prop::ref_constraint_type, type_prop::ref_scope_table})
        table.add_rule(type_prop::reference_type, std::make_unique<simple_dependency_rule>(dependent, &typeUserAllows));
    table.add_rule(type_prop::ref_constraint_type,
                   std::make_unique<simple_dependency_rule>(type_prop::ref_scope_table, &typeUserAllows));
    return table;
}

bool mergingOrPasting(const opf::object* type) {
    if (type->model() == nullptr) return false;
    const NBXModel::MODEL_STATE state = NBXModel::modelState(type->model());
    return state == NBXModel::Merging || state == NBXModel::DragDropOrPaste;
}

}  // namespace

const rule_table& typeRules() {
    static const rule_table table = buildTypeRules();
    return table;
}

namespace {
// Built when the library loads, not on first use: every value a column
// takes asks for the table, and a guarded local static cost each of those a
// check of its guard. Only hooks ask for it, and no hook runs while
// libraries load.
const rule_table type_user_rules = buildTypeUserRules();
}  // namespace

const rule_table& typeUserRules() { return type_user_rules; }

bool check_for_sub_table_rule::apply(opf::object* type, std::uint32_t) const {
    opf::object* type_table = type->child_at(meta_type::type_table, 0);
    if (NBXType::resolvesToTableType(type)) {
        if (type_table != nullptr || mergingOrPasting(type)) return true;
        return opf::framework::instance().create_object(meta_type::type_table, type) != nullptr;
    }
    return type_table == nullptr || opf::framework::instance().delete_object(type_table);
}

}  // namespace nbx::database_objects
