#include "upgrades/storage_upgrades.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/oracle_lob_storage.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t upgrade_name_property = 1;
constexpr std::uint32_t upgrade_built_in = 471;
constexpr std::uint32_t builtin_text = 339;
constexpr std::uint32_t degree = 168;
constexpr std::uint32_t parallel = 827;
constexpr std::uint32_t default_lob_storage_template = 832;
constexpr std::uint32_t dep_uniform_size = 421;
constexpr std::uint32_t uniform_size = 438;
constexpr std::uint32_t group_name = 429;
constexpr std::uint32_t tablespace_group_reference = 748;
constexpr std::uint32_t deprecated_profile = 1304;
constexpr std::uint32_t profile_reference = 1375;

constexpr std::uint32_t dep_physical_attributes = 89;
constexpr std::uint32_t dep_segment_attributes = 90;

// How an old size property becomes its new form.
enum class size_rule {
    copy,         // a 32-bit number copied into a 64-bit property
    multiply_64,  // the unit letter multiplies the 64-bit target (K to T)
    multiply_32,  // the unit letter multiplies the target (K to G)
};

struct size_conversion {
    std::uint32_t old_property;
    std::uint32_t target;
    size_rule rule;
    // Where a product too large for the 32-bit target goes: the 64-bit
    // property a later step moves the target into, the target itself when
    // it is 64-bit already, 0 when there is none.
    std::uint32_t wide_home;
};

// In ascending order of the old property: 411 copies its number into 791
// before 412 multiplies it, and 413 before 414.
constexpr std::array<size_conversion, 15> size_conversions = {{
    {114, 120, size_rule::multiply_32, 792},  // INITIAL MODIFIER -> DEP INITIAL (later INITIAL)
    {115, 121, size_rule::multiply_32, 793},  // NEXT MODIFIER -> DEP NEXT (later NEXT)
    {116, 266, size_rule::multiply_32, 0},    // OPTIMAL MODIFIER -> OPTIMAL
    {178, 155, size_rule::multiply_32, 0},    // SIZE MODIFIER -> SIZE
    {408, 407, size_rule::multiply_32, 794},  // SIZE MODIFIER -> DEP SIZE (later SIZE)
    {411, 791, size_rule::copy, 0},           // DEP NEXT SIZE -> NEXT SIZE
    {412, 791, size_rule::multiply_64, 0},    // NEXT SIZE MODIFIER
    {413, 790, size_rule::copy, 0},           // DEP MAX SIZE -> MAX SIZE
    {414, 790, size_rule::multiply_64, 0},    // MAX SIZE MODIFIER
    {416, 119, size_rule::multiply_32, 0},    // BLOCKSIZE MODIFIER -> BLOCKSIZE
    {418, 125, size_rule::multiply_32, 0},    // MINIMUM EXTENT MODIFIER -> MINIMUM EXTENT
    {422, 438, size_rule::multiply_32, 438},  // UNIFORM SIZE MODIFIER -> UNIFORM SIZE (64-bit now)
    {632, 631, size_rule::multiply_32, 0},    // EXTENT_SIZE_MODIFIER -> EXTENT_SIZE
    {634, 633, size_rule::multiply_32, 0},    // INITIAL_SIZE_MODIFIER -> INITIAL_SIZE
    {636, 635, size_rule::multiply_32, 0},    // UNDO_BUFFER_SIZE_MODIFIER -> UNDO_BUFFER_SIZE
}};

// Copied from an old storage sub-object onto its owner besides the storage
// and physical-attribute clauses themselves.
constexpr std::array<std::uint32_t, 12> carried_storage_properties = {127, 131, 145, 146, 147, 148,
                                                                      394, 395, 400, 401, 787, 788};

bool isOldStorageObject(std::uint32_t t) {
    return t == type::dep_storage || t == type::dep_default_storage || t == type::dep_oracle_rollback_segment_storage ||
           t == dep_physical_attributes || t == dep_segment_attributes;
}

bool isCarriedStorageProperty(std::uint32_t id) {
    if (database_objects::NBXCommonOracleStorage::isOracleStorageProp(id) ||
        database_objects::NBXOraclePhysicalAttributes::isOraclePhysicalAttributesProp(id))
        return true;
    for (const std::uint32_t carried : carried_storage_properties)
        if (carried == id) return true;
    return false;
}

// The factor of a unit letter: K, M, G, and T where the target is 64-bit;
// 0 for anything else (lower case included).
std::int64_t unitFactor(const std::string& text, bool terabytes) {
    if (text.empty()) return 0;
    switch (text.front()) {
    case 'K': return std::int64_t{1} << 10;
    case 'M': return std::int64_t{1} << 20;
    case 'G': return std::int64_t{1} << 30;
    case 'T': return terabytes ? std::int64_t{1} << 40 : 0;
    default: return 0;
    }
}

std::string oldSizeText(std::int64_t value, const std::string& unit) {
    return std::to_string(value) + unit.substr(0, 1);
}

enum class size_conversion_result { done, refused, too_large };

size_conversion_result storeProduct(upgrade_run& run, opf::object* o, const size_conversion& c, std::int64_t product) {
    const bool fits_32 = product <= std::numeric_limits<std::int32_t>::max();
    if (c.rule == size_rule::multiply_64 || c.wide_home == c.target) {
        return run.set(o, c.target, opf::long_long_property(product)) ? size_conversion_result::done
                                                                      : size_conversion_result::refused;
    }
    if (fits_32) {
        return run.set(o, c.target, opf::long_property(static_cast<std::int32_t>(product)))
                   ? size_conversion_result::done
                   : size_conversion_result::refused;
    }
    if (c.wide_home == 0) return size_conversion_result::too_large;
    // The 32-bit property would wrap; its 64-bit successor takes the size.
    if (!run.set(o, c.wide_home, opf::long_long_property(product)) || !run.erase(o, c.target))
        return size_conversion_result::refused;
    return size_conversion_result::done;
}

size_conversion_result convertSize(upgrade_run& run, opf::object* o, const size_conversion& c) {
    if (c.rule == size_rule::copy) {
        std::int64_t old_value = 0;
        if (storedNumber(o, c.old_property, old_value) && !run.set(o, c.target, opf::long_long_property(old_value)))
            return size_conversion_result::refused;
        return size_conversion_result::done;
    }
    const std::string unit = opf::value_of<std::string>(*o, c.old_property, "");
    const std::int64_t factor = unitFactor(unit, c.rule == size_rule::multiply_64);
    std::int64_t current = 0;
    if (factor == 0 || !storedNumber(o, c.target, current)) return size_conversion_result::done;
    if (c.rule == size_rule::multiply_64) {
        if (current <= 0) return size_conversion_result::done;
        if (current > std::numeric_limits<std::int64_t>::max() / factor) {
            run.problem(o, "the size " + oldSizeText(current, unit) + " of " + run.propertyName(c.target) +
                               " does not fit a 64-bit number");
            return size_conversion_result::too_large;
        }
    } else if (current < 1) {
        return size_conversion_result::done;
    }
    // In 64 bits: a 32-bit value times a gigabyte does not fit 32 bits.
    const size_conversion_result stored = storeProduct(run, o, c, current * factor);
    if (stored == size_conversion_result::too_large)
        run.problem(o, "the size " + oldSizeText(current, unit) + " of " + run.propertyName(c.target) +
                           " does not fit its 32-bit property");
    return stored;
}

// O's own unit letters and 32-bit sizes; false only for a size that cannot
// be stored. A refused change ends O's conversion (named in the run).
bool convertSizesOf(upgrade_run& run, opf::object* o) {
    for (const size_conversion& c : size_conversions) {
        if (!o->has_local_property(c.old_property)) continue;
        const size_conversion_result result = convertSize(run, o, c);
        if (result == size_conversion_result::too_large) return false;
        if (result == size_conversion_result::refused || !run.erase(o, c.old_property)) return true;
    }
    return true;
}

opf::object* nearestStorageOwner(opf::object* o) {
    while (o != nullptr && isOldStorageObject(o->type())) o = o->owner();
    return o;
}

bool copyCarriedProperties(upgrade_run& run, const opf::object* from, opf::object* to) {
    opf::property_map locals;
    from->local_properties(locals);
    for (const auto& [id, value] : locals) {
        if (!isCarriedStorageProperty(id) || value == nullptr) continue;
        if (!run.set(to, id, *value)) return false;
    }
    return true;
}

bool foldStorageOf(upgrade_run& run, opf::object* o) {
    if (!convertSizesOf(run, o)) return false;
    for (opf::object* child : o->children()) {
        if (!foldStorageOf(run, child)) return false;
        if (!isOldStorageObject(child->type())) continue;
        opf::object* target = nearestStorageOwner(o);
        if (target == nullptr) continue;
        if (!copyCarriedProperties(run, child, target) || !run.deleteObject(child)) return false;
    }
    return true;
}

// Every object's local 32-bit value moved into its 64-bit successor.
bool widenEverywhere(upgrade_run& run, std::uint32_t old_property, std::uint32_t wide_property) {
    for (opf::object* o : wholeTree(run.root())) {
        std::int64_t value = 0;
        if (!o->has_local_property(old_property) || !storedNumber(o, old_property, value)) continue;
        if (!run.set(o, wide_property, opf::long_long_property(value)) || !run.erase(o, old_property)) return false;
    }
    return true;
}

bool degreeHeldAsTrue(const opf::object* o, std::uint32_t property_id) {
    if (const bool* flag = o->read_property(property_id).as<bool>()) return *flag;
    std::int64_t number = 0;
    return storedNumber(o, property_id, number) && number != 0;
}

const std::array<const char*, 10> oracle_storage_script_names = {"Local Properties of Segment Attributes",
                                                                 "Alter Segment Attributes",
                                                                 "Local Properties of Storage",
                                                                 "Alter Storage",
                                                                 "Local Properties of LOB Storage",
                                                                 "Local Properties of Physical Attributes",
                                                                 "Alter Physical Attributes",
                                                                 "Segment Attributes",
                                                                 "Storage",
                                                                 "Physical Attributes"};

bool isOracleStorageScriptName(const std::string& name) {
    for (const char* script : oracle_storage_script_names)
        if (name == script) return true;
    return false;
}

bool upgradeDefinesProperty(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_object* meta = NBXObject::metaObject(o);
    return meta != nullptr && meta->property(property_id) != nullptr;
}

// Old partitioning key columns become Partitioning Key Column children, in
// the list's order.
bool convertPartitioningKeyColumns(upgrade_run& run, opf::object* o) {
    constexpr std::uint32_t deprecated_partitioning_key_columns = 382;
    constexpr std::uint32_t key_column = 882;
    const opf::value_ref list = o->read_property(deprecated_partitioning_key_columns);
    std::vector<opf::object*> columns;
    if (const auto* vector = list.as_vector()) {
        for (std::size_t i = 0; i < vector->size(); ++i) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(vector->element_at(i));
            if (reference != nullptr && reference->value() != nullptr) columns.push_back(reference->value());
        }
    }
    for (opf::object* column : columns) {
        opf::object* member = run.create(type::partitioning_key_column, o);
        if (member == nullptr || !run.setReference(member, key_column, column)) return false;
    }
    return run.erase(o, deprecated_partitioning_key_columns);
}

bool convertRenamedPropertiesOf(upgrade_run& run, opf::object* o) {
    constexpr std::uint32_t descending = 64;
    constexpr std::uint32_t sort_order = 1003;
    constexpr std::uint32_t deprecated_datatype_length = 231;
    constexpr std::uint32_t datatype_length = 874;
    constexpr std::uint32_t draw_straight_relation_lines = 556;
    constexpr std::uint32_t auto_position_endpoints = 1033;
    if (o->has_local_property(descending)) {
        const std::int16_t order = opf::value_of<bool>(*o, descending, false) ? 1 : 0;
        if (!run.set(o, sort_order, opf::short_property(order)) || !run.erase(o, descending)) return false;
    }
    std::int64_t length = 0;
    if (o->has_local_property(deprecated_datatype_length) && storedNumber(o, deprecated_datatype_length, length)) {
        if (!run.set(o, datatype_length, opf::long_long_property(length)) || !run.erase(o, deprecated_datatype_length))
            return false;
    }
    if (o->has_local_property(382) && !convertPartitioningKeyColumns(run, o)) return false;
    if (o->has_local_property(draw_straight_relation_lines)) {
        if (!run.set(o, auto_position_endpoints, opf::short_property(1)) || !run.erase(o, draw_straight_relation_lines))
            return false;
    }
    return true;
}

// Names that used to be plain text become objects under the root, one per
// name whatever its letter case.
class named_objects_by_name {
public:
    named_objects_by_name(upgrade_run& run, std::uint32_t type) : run_(run), type_(type) {
        for (opf::object* o : rootChildren(run, type)) by_name_.emplace(lowered(opf::object_name(o)), o);
    }

    opf::object* find_or_create(const std::string& name) {
        const std::string key = lowered(name);
        if (const auto found = by_name_.find(key); found != by_name_.end()) return found->second;
        opf::object* made = run_.create(type_, run_.root());
        if (made == nullptr || !run_.set(made, upgrade_name_property, opf::string_property(name))) return nullptr;
        by_name_.emplace(key, made);
        return made;
    }

private:
    static std::string lowered(std::string text) {
        for (char& c : text) c = opf::ascii::to_lower(c);
        return text;
    }

    upgrade_run& run_;
    std::uint32_t type_;
    std::map<std::string, opf::object*> by_name_;
};

bool namesBecomeObjects(upgrade_run& run, std::initializer_list<std::uint32_t> holders, std::uint32_t old_property,
                        std::uint32_t object_type, std::uint32_t reference) {
    named_objects_by_name named(run, object_type);
    for (const std::uint32_t holder_type : holders) {
        for (opf::object* holder : rootChildren(run, holder_type)) {
            if (!holder->has_local_property(old_property)) continue;
            const std::string name = opf::value_of<std::string>(*holder, old_property, "");
            opf::object* target = named.find_or_create(name);
            if (target == nullptr || !run.setReference(holder, reference, target) || !run.erase(holder, old_property))
                return false;
        }
    }
    return true;
}

}  // namespace

bool foldOldStorageObjects(upgrade_run& run) { return foldStorageOf(run, run.root()); }

bool widenInitialAndNext(upgrade_run& run) {
    constexpr std::uint32_t dep_initial = 120, initial = 792, dep_next = 121, next = 793;
    return widenEverywhere(run, dep_initial, initial) && widenEverywhere(run, dep_next, next);
}

bool widenSize(upgrade_run& run) {
    constexpr std::uint32_t dep_size = 407, size = 794;
    return widenEverywhere(run, dep_size, size);
}

bool parallelFromDegree(upgrade_run& run) {
    for (opf::object* o : wholeTree(run.root())) {
        if (!o->has_local_property(degree)) continue;
        if (o->type() == type::procedure || o->type() == type::function) {
            if (!run.set(o, parallel, opf::bool_property(degreeHeldAsTrue(o, degree))) || !run.erase(o, degree))
                return false;
        } else if (!run.set(o, parallel, opf::bool_property(true))) {
            return false;
        }
    }
    return true;
}

bool addDefaultLobStorageTemplate(upgrade_run& run) {
    opf::object* lob_template = run.create(type::lob_storage_template, run.root());
    if (lob_template == nullptr) return false;
    bool complete = database_objects::NBXOracleLobStorage::initializeDefaultTemplate(lob_template);
    if (!complete) run.problem(lob_template, "it could not be made the default LOB storage template");
    complete = run.setReference(run.root(), default_lob_storage_template, lob_template) && complete;
    for (opf::object* o : wholeTree(run.root()))
        if (o->type() == type::lob_storage && !run.inheritFrom(o, lob_template)) complete = false;
    return complete;
}

bool partitionLobStoragesFollowColumns(upgrade_run& run) {
    bool complete = true;
    for (opf::object* storage : wholeTree(run.root())) {
        if (storage->type() != type::lob_storage || storage->owner() == nullptr ||
            storage->owner()->type() != type::partition)
            continue;
        for (opf::subject* observed : storage->observed_subjects()) {
            auto* column = dynamic_cast<opf::object*>(observed);
            if (column == nullptr || (column->type() != type::column && column->type() != type::mview_column)) continue;
            opf::object* column_storage = columns::NBXColumn::lobStorage(column);
            if (column_storage == nullptr || storage->inherits_from(column_storage, false)) continue;
            if (!storage->add_inherits_from(column_storage)) {
                run.problem(storage, "inheriting from " + run.describe(column_storage) + " was refused");
                if (!run.intact()) return false;
                complete = false;
            }
            break;
        }
    }
    return complete;
}

bool removeOracleStorageTexts(upgrade_run& run) {
    const bool oracle = run.isOracleKind();
    for (opf::object* o : wholeTree(run.root())) {
        if (o->state() != opf::state_normal || !opf::value_of<bool>(*o, upgrade_built_in, false)) continue;
        if (!oracle && isOracleStorageScriptName(opf::object_name(o))) {
            if (!run.deleteObject(o)) return false;
            continue;
        }
        if (upgradeDefinesProperty(o, builtin_text) && !run.erase(o, builtin_text)) return false;
    }
    return true;
}

bool convertRenamedProperties(upgrade_run& run) {
    for (opf::object* o : wholeTree(run.root()))
        if (o->state() == opf::state_normal && !convertRenamedPropertiesOf(run, o)) return false;
    return true;
}

bool widenUniformSize(upgrade_run& run) {
    for (const std::uint32_t holder_type : {type::tablespace, type::tablespace_template}) {
        for (opf::object* o : rootChildren(run, holder_type)) {
            std::int64_t value = 0;
            if (!o->has_local_property(dep_uniform_size) || !storedNumber(o, dep_uniform_size, value)) continue;
            if (!run.set(o, uniform_size, opf::long_long_property(value)) || !run.erase(o, dep_uniform_size))
                return false;
        }
    }
    return true;
}

bool tablespaceGroupObjects(upgrade_run& run) {
    return namesBecomeObjects(run, {type::tablespace, type::tablespace_template}, group_name, type::tablespace_group,
                              tablespace_group_reference);
}

bool profileObjects(upgrade_run& run) {
    return namesBecomeObjects(run, {type::user, type::user_template}, deprecated_profile, type::profile,
                              profile_reference);
}

}  // namespace nbx::upgrades
