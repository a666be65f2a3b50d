#include "upgrades/unique_name_upgrades.h"

#include <cstdint>
#include <vector>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/unique_name_option.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx {
namespace upgrades {
namespace {

constexpr std::uint32_t unique_name_options = 831;
constexpr std::uint32_t unique_name_options_obsolete = 305;
constexpr std::uint32_t default_sequence_template = 654;
constexpr std::uint32_t ref_relation = 77;

NBXUniqueNameOption askingNameRule(std::uint32_t object_type, std::uint32_t kind) {
    NBXUniqueNameOption rule;
    rule.objectType = object_type;
    rule.option = NBXUniqueNameOption::Ask;
    rule.maxLength = NBXDatabase::maximumNameLength(kind, 0);
    return rule;
}

bool appendNameRule(upgrade_run& run, std::uint32_t object_type) {
    return run.appendElement(run.root(), unique_name_options,
                             unique_name_option_property(askingNameRule(object_type, run.kind())));
}

NBXUniqueNameOption convertedNameRule(const NBXUniqueNameOption_Obsolete& old) {
    NBXUniqueNameOption rule;
    rule.objectType = old.objectType;
    rule.option = old.option;
    rule.perSchema = old.perSchema;
    rule.maxLength = old.maxLength;
    rule.optionFixed = old.optionFixed;
    rule.schemaFixed = old.schemaFixed;
    rule.lengthFixed = old.lengthFixed;
    // Trigger names are unique across the model.
    rule.global = old.objectType == meta_type::trigger;
    return rule;
}

const NBXUniqueNameOption* firstNameRuleOfType(const std::vector<NBXUniqueNameOption>& rules,
                                               std::uint32_t object_type) {
    for (const NBXUniqueNameOption& rule : rules)
        if (rule.objectType == object_type) return &rule;
    return nullptr;
}

std::vector<NBXUniqueNameOption> nameRulesOf(const opf::object* root) {
    std::vector<NBXUniqueNameOption> rules;
    const opf::value_ref list = root->read_property(unique_name_options);
    const opf::vector_property* vector = list.as_vector();
    if (vector == nullptr) return rules;
    for (std::size_t i = 0; i < vector->size(); ++i) {
        if (const auto* rule = dynamic_cast<const unique_name_option_property*>(vector->element_at(i)))
            rules.push_back(rule->value());
    }
    return rules;
}

// The user's value where the user changed the old database's default,
// else the new database's default.
template <class T>
T keptNameRuleValue(const T& user, const T& old_default, const T& new_default) {
    return user != old_default ? user : new_default;
}

NBXUniqueNameOption mergedNameRule(const NBXUniqueNameOption& new_default, const NBXUniqueNameOption* user,
                                   const std::vector<NBXUniqueNameOption>& old_defaults, std::int32_t longest) {
    if (user == nullptr) return new_default;
    NBXUniqueNameOption old_default;
    old_default.maxLength = 255;
    if (const NBXUniqueNameOption* found = firstNameRuleOfType(old_defaults, new_default.objectType))
        old_default = *found;
    NBXUniqueNameOption merged = new_default;
    merged.option = keptNameRuleValue(user->option, old_default.option, new_default.option);
    merged.perSchema = keptNameRuleValue(user->perSchema, old_default.perSchema, new_default.perSchema);
    merged.optionFixed = keptNameRuleValue(user->optionFixed, old_default.optionFixed, new_default.optionFixed);
    merged.schemaFixed = keptNameRuleValue(user->schemaFixed, old_default.schemaFixed, new_default.schemaFixed);
    merged.lengthFixed = keptNameRuleValue(user->lengthFixed, old_default.lengthFixed, new_default.lengthFixed);
    const std::int32_t length = keptNameRuleValue(user->maxLength, old_default.maxLength, new_default.maxLength);
    merged.maxLength = length < longest ? length : longest;
    return merged;
}

}  // namespace

bool addConstraintNameRules(upgrade_run& run) {
    for (const std::uint32_t object_type : {meta_type::key_constraint, meta_type::relation,
                                            meta_type::table_check_constraint, meta_type::column_check_constraint})
        if (!appendNameRule(run, object_type)) return false;
    return !NBXDatabaseOracle::isOracleDatabase(run.kind()) || appendNameRule(run, ref_relation);
}

bool addSequenceNameRule(upgrade_run& run) {
    if (!NBXDatabase::supportsSequences(run.kind())) return true;
    // The rule governs sequences (an older program gave it the LOB storage
    // type, which left sequence names without a rule).
    if (!appendNameRule(run, meta_type::sequence)) return false;
    bool complete = true;
    if (createDefaultTemplate(run, meta_type::sequence_template, default_sequence_template, &complete) == nullptr)
        return false;
    return complete;
}

bool convertObsoleteNameRules(upgrade_run& run) {
    if (run.version().major >= 4) return true;
    opf::object* root = run.root();
    const std::shared_ptr<opf::abstract_property> old = root->get_local_property(unique_name_options_obsolete);
    if (!run.erase(root, unique_name_options_obsolete)) return false;
    const auto* old_rules = dynamic_cast<const opf::vector_property*>(old.get());
    if (old_rules == nullptr) return true;
    opf::vector_property rules;
    for (std::size_t i = 0; i < old_rules->size(); ++i) {
        const auto* element = dynamic_cast<const unique_name_option_obsolete_property*>(old_rules->element_at(i));
        const NBXUniqueNameOption_Obsolete record =
            element != nullptr ? element->value() : NBXUniqueNameOption_Obsolete{};
        rules.push_back(new unique_name_option_property(convertedNameRule(record)));
    }
    return run.set(root, unique_name_options, rules);
}

}  // namespace upgrades

bool NBXModel::mergeUniqueNameOptions(opf::model* m, std::uint32_t newKind, std::uint32_t oldKind) {
    if (m == nullptr) return false;
    opf::object* root = m->as_object();
    const std::vector<NBXUniqueNameOption> users = upgrades::nameRulesOf(root);
    if (root->has_local_property(upgrades::unique_name_options) &&
        !root->delete_property(upgrades::unique_name_options))
        return false;
    const std::int32_t longest = NBXDatabase::maximumNameLength(newKind, 0);
    std::vector<NBXUniqueNameOption> old_defaults;
    std::vector<NBXUniqueNameOption> new_defaults;
    NBXDatabase::defaultUniqueNameOptions(oldKind, old_defaults);
    NBXDatabase::defaultUniqueNameOptions(newKind, new_defaults);
    opf::vector_property merged;
    for (const NBXUniqueNameOption& new_default : new_defaults) {
        const NBXUniqueNameOption* user = upgrades::firstNameRuleOfType(users, new_default.objectType);
        merged.push_back(
            new unique_name_option_property(upgrades::mergedNameRule(new_default, user, old_defaults, longest)));
    }
    return root->set_property(upgrades::unique_name_options, merged);
}

}  // namespace nbx
