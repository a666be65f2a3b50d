// The property compare rules of the data-modelling compare.

#include "edit_services/property_compare_rules.h"

#include <optional>

#include "hooks/database_objects/type.h"
#include "hooks/relations/relation_base.h"
#include "nbx/compare.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/datatype_text.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "services/object_facts.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t property_compare_rules_generate_name = 117;
constexpr std::uint32_t meta_datatype = 235;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t type_kind = 227;
constexpr std::int32_t alias_type_kind = 5;
constexpr std::uint32_t datatype_length = 874;
constexpr std::uint32_t datatype_precision = 232;
constexpr std::uint32_t current_database = 336;
constexpr std::uint32_t is_association_table = 1279;
constexpr std::uint32_t logical_kind = 321;
constexpr std::uint32_t conceptual_kind = 322;

const std::string* textOf(const abstract_property* value) {
    const auto* text = dynamic_cast<const opf::string_property*>(value);
    return text != nullptr ? &text->value() : nullptr;
}

// A whole number of any of the framework's integer classes.
std::optional<std::int64_t> numberOf(const abstract_property* value) {
    if (const auto* v = dynamic_cast<const opf::short_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::int_property*>(value)) return v->value();
    if (const auto* v = dynamic_cast<const opf::long_property*>(value)) return v->value().v;
    if (const auto* v = dynamic_cast<const opf::long_long_property*>(value)) return v->value();
    return std::nullopt;
}

bool sameNames(bool caseSensitive, const std::string& a, const std::string& b) {
    return caseSensitive ? a == b : opf::equals_no_case(a, b);
}

opf::object* datatypeOf(const object* o) { return NBXObject::referenceProp(o, datatype); }

std::string datatypeNameOf(const object* o) {
    const opf::object* type = datatypeOf(o);
    return type != nullptr ? opf::object_name(type) : std::string();
}

// The datatype a database holds for an alias Type it cannot create (the
// kind has no alias types, or the alias is generated as its base): the
// built-in Type the alias stands for. Any other datatype is itself.
opf::object* generatedDatatype(opf::object* datatype, std::uint32_t kind) {
    if (NBXObject::longProp(datatype, type_kind) != alias_type_kind) return datatype;
    if (NBXDatabase::supportsAliasTypes(kind) && NBXObject::generateAs(datatype) != NBXObject::GenerateAsDefault)
        return datatype;
    opf::object* builtin = database_objects::NBXType::resolveBuiltinType(datatype);
    return builtin != nullptr ? builtin : datatype;
}

// The kind of the database of the object's model: its root's Current
// Database, 0 when unset.
std::uint32_t currentDatabaseOf(const object* o) {
    opf::model* m = o != nullptr ? o->model() : nullptr;
    const opf::object* database = m != nullptr ? NBXObject::referenceProp(m->as_object(), current_database) : nullptr;
    return database != nullptr ? database->type() : 0;
}

bool isLogicalOrConceptual(std::uint32_t kind) { return kind == logical_kind || kind == conceptual_kind; }

// Product rules of the precision: pairs of spellings a database reports for
// what the model holds another way.
bool precisionSpelledOtherwise(std::uint32_t kind, const object* left, const object* right,
                               const abstract_property* leftValue, const abstract_property* rightValue) {
    // The catalogs spell some products' names in lower case ("float" of SQL
    // Server): names are compared with an ASCII case fold.
    std::string leftType = datatypeNameOf(left);
    std::string rightType = datatypeNameOf(right);
    for (char& c : leftType) c = opf::ascii::to_upper(c);
    for (char& c : rightType) c = opf::ascii::to_upper(c);
    const std::optional<std::int64_t> l = numberOf(leftValue);
    const std::optional<std::int64_t> r = numberOf(rightValue);
    // The side with a value has `withValue` and `value`, the other `without` and none.
    const auto oneSided = [&](const char* withValue, std::int64_t value, const char* without) {
        if (l && !r) return leftType == withValue && *l == value && rightType == without;
        if (r && !l) return rightType == withValue && *r == value && leftType == without;
        return false;
    };
    if (NBXDatabaseSQLServer::isSQLServerDatabase(kind)) {
        const auto sizeClass = [](std::optional<std::int64_t> v) { return v && *v >= 1 && *v <= 24 ? 24 : 53; };
        return leftType == "FLOAT" && rightType == "FLOAT" && sizeClass(l) == sizeClass(r);
    }
    if (NBXDatabaseOracle::isOracleDatabase(kind)) {
        const auto floatAgainst = [&](const char* other, std::int64_t value) {
            if (l && !r) return leftType == "FLOAT" && rightType == other && *l == value;
            if (r && !l) return rightType == "FLOAT" && leftType == other && *r == value;
            return false;
        };
        return floatAgainst("DOUBLE PRECISION", 126) || floatAgainst("REAL", 63);
    }
    if (NBXDatabaseMySQL::isMySQLDatabase(kind)) {
        return (leftType == "FLOAT" && rightType == "FLOAT") || oneSided("DOUBLE", 22, "REAL") ||
               oneSided("TINYINT", 3, "BOOL");
    }
    return false;
}

// The datatype's default for the size property, from the meta datatype of
// the object's datatype; none without one.
std::optional<std::int64_t> defaultSizeOf(const object* o, std::uint32_t property) {
    const opf::object* type = datatypeOf(o);
    if (type == nullptr) return std::nullopt;
    const opf::value_ref value = type->read_property(meta_datatype);
    const NBXMetaDatatype* meta = value.as<NBXMetaDatatype>();
    if (meta == nullptr) return std::nullopt;
    if (property == datatype_length) return static_cast<std::int64_t>(meta->defaultLen());
    if (property == datatype_precision) return meta->defaultPrecis();
    return meta->defaultScale();
}

}  // namespace

bool NBXPropertyNameCompareRule::do_it(std::uint32_t, object*, object*, const abstract_property* leftValue,
                                       const abstract_property* rightValue, compare&) {
    const std::string* l = textOf(leftValue);
    const std::string* r = textOf(rightValue);
    return l != nullptr && r != nullptr && sameNames(caseSensitive_, *l, *r);
}

bool NBXSQLTextCompareRule::do_it(std::uint32_t, object*, object*, const abstract_property* leftValue,
                                  const abstract_property* rightValue, compare&) {
    const std::string* l = textOf(leftValue);
    const std::string* r = textOf(rightValue);
    return l != nullptr && r != nullptr && compareSqlText(normalise_, *l, *r);
}

bool NBXCompareDatatypeSizeProperty::do_it(std::uint32_t, object* left, object* right,
                                           const abstract_property* leftValue, const abstract_property* rightValue,
                                           compare&) {
    if (property_ == datatype_precision &&
        precisionSpelledOtherwise(services::databaseKind(left), left, right, leftValue, rightValue))
        return true;
    const std::optional<std::int64_t> l = numberOf(leftValue);
    const std::optional<std::int64_t> r = numberOf(rightValue);
    if (l && r) return *l == *r;
    // One side unset: it stands for its datatype's default.
    const std::optional<std::int64_t> fallback = l ? defaultSizeOf(right, property_) : defaultSizeOf(left, property_);
    return fallback && *fallback == (l ? *l : r.value_or(0));
}

bool NBXCompareDatatypeName::do_it(std::uint32_t, object* left, object* right, const abstract_property* leftValue,
                                   const abstract_property* rightValue, compare& engine) {
    const auto* l = dynamic_cast<const opf::reference_property*>(leftValue);
    const auto* r = dynamic_cast<const opf::reference_property*>(rightValue);
    if (l == nullptr || r == nullptr || l->value() == nullptr || r->value() == nullptr) return false;
    const std::uint32_t leftKind = NBXObject::databaseType(left);
    opf::object* dl = l->value();
    opf::object* dr = r->value();
    if (compareWithDatabase_) {
        dl = generatedDatatype(dl, leftKind);
        dr = generatedDatatype(dr, NBXObject::databaseType(right));
    }
    if (engine.counterpart(dl, true) == dr) return true;
    const std::string leftName = opf::object_name(dl);
    const std::string rightName = opf::object_name(dr);
    if (NBXDatabase::datatypeAreEquivalent(leftKind, leftName, rightName)) return true;
    if (conversionModel_ != nullptr) {
        auto cached = converted_.find(leftName);
        if (cached == converted_.end()) {
            // Converted once per compare: to the conversion model's kind
            // and back, without the parenthesised part; no name, no entry.
            std::string back;
            if (dl->model() != nullptr &&
                datatype_text::convertDatatypeNameRoundTrip(dl->model(), conversionModel_, leftName,
                                                            NBXModel::databaseType(dl->model()),
                                                            NBXModel::databaseType(conversionModel_), back) &&
                !back.empty())
                cached = converted_.emplace(leftName, back).first;
        }
        if (cached != converted_.end() && cached->second == rightName) return true;
    }
    if (idMap_ != nullptr && right->model() != nullptr) {
        opf::object* rightRoot = right->model()->as_object();
        const std::size_t count = rightRoot->num_children_of_type(dl->type());
        for (std::size_t i = 0; i < count; ++i) {
            const opf::object* namesake = rightRoot->child_at(dl->type(), static_cast<std::uint32_t>(i));
            if (opf::object_name(namesake) != leftName) continue;
            const auto paired = idMap_->equal_range(dr->id());
            for (auto it = paired.first; it != paired.second; ++it) {
                const auto back = idMap_->equal_range(namesake->id());
                for (auto jt = back.first; jt != back.second; ++jt)
                    if (jt->second == it->second) return true;
            }
            break;
        }
    }
    return false;
}

bool NBXCompareDefaultExpressions::do_it(std::uint32_t property_id, object* left, object* right,
                                         const abstract_property* leftValue, const abstract_property* rightValue,
                                         compare& engine) {
    if (engine.default_property_compare_rule()->do_it(property_id, left, right, leftValue, rightValue, engine))
        return true;
    const std::string* l = textOf(leftValue);
    const std::string* r = textOf(rightValue);
    if (l == nullptr || r == nullptr) return false;
    std::string a = *l;
    std::string b = *r;
    while (opf::strip_delimiter2(a, '(', ')')) {}
    while (opf::strip_delimiter2(b, '(', ')')) {}
    return NBXDatabase::defaultExpressionsAreEquivalent(services::databaseKind(left), a, b);
}

bool NBXComparePhysicalOrder::do_it(std::uint32_t, object*, object*, const abstract_property* leftValue,
                                    const abstract_property* rightValue, compare&) {
    const auto* l = dynamic_cast<const opf::vector_property*>(leftValue);
    const auto* r = dynamic_cast<const opf::vector_property*>(rightValue);
    if (l == nullptr || r == nullptr) return true;
    std::vector<std::string> a;
    std::vector<std::string> b;
    NBXObject::propertyAsStringVector(l, a, caseSensitive_);
    NBXObject::propertyAsStringVector(r, b, caseSensitive_);
    return NBXObject::samePositionsForSameElements(a, b);
}

bool NBXCompareSystemGeneratedName::do_it(std::uint32_t, object* left, object* right,
                                          const abstract_property* leftValue, const abstract_property* rightValue,
                                          compare&) {
    const std::string* l = textOf(leftValue);
    const std::string* r = textOf(rightValue);
    if (l == nullptr || r == nullptr) return false;
    if (!NBXObject::boolProp(left, property_compare_rules_generate_name, false) &&
        !isLogicalOrConceptual(currentDatabaseOf(left)) && NBXObject::nameIsSystemGenerated(right) &&
        !isLogicalOrConceptual(currentDatabaseOf(right)))
        return true;
    return sameNames(caseSensitive_, *l, *r);
}

bool NBXCompareNoModelValueSet::do_it(std::uint32_t, object*, object*, const abstract_property* leftValue,
                                      const abstract_property* rightValue, compare&) {
    if (leftValue == nullptr) return true;
    return rightValue != nullptr && leftValue->equals(rightValue);
}

bool NBXPropertyCompareNoDiffRule::do_it(std::uint32_t, object*, object*, const abstract_property*,
                                         const abstract_property*, compare&) {
    return true;
}

bool NBXComparePropertyDefaultValue::do_it(std::uint32_t property_id, object* left, object* right,
                                           const abstract_property* leftValue, const abstract_property* rightValue,
                                           compare& engine) {
    if (leftValue == nullptr && rightValue != nullptr) {
        std::string text;
        rightValue->to_string(text);
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(rightValue))
            text = ref->value() != nullptr ? opf::object_name(ref->value()) : std::string();
        if (text == defaultText_) return true;
    }
    return engine.default_property_compare_rule()->do_it(property_id, left, right, leftValue, rightValue, engine);
}

bool NBXCompareTableName::do_it(std::uint32_t property_id, object* left, object* right,
                                const abstract_property* leftValue, const abstract_property* rightValue,
                                compare& engine) {
    if (NBXObject::boolProp(left, is_association_table, false) &&
        NBXObject::boolProp(right, is_association_table, false))
        return true;
    return engine.default_property_compare_rule()->do_it(property_id, left, right, leftValue, rightValue, engine);
}

bool NBXCompareRelationParentProperty::do_it(std::uint32_t, object*, object*, const abstract_property*,
                                             const abstract_property*, compare&) {
    return true;
}

bool NBXParentRelationNameCompareRule::do_it(std::uint32_t, object* left, object* right,
                                             const abstract_property* leftValue, const abstract_property* rightValue,
                                             compare& engine) {
    const std::string* l = textOf(leftValue);
    const std::string* r = textOf(rightValue);
    if (l == nullptr || r == nullptr) return false;
    opf::object* leftParent = relations::NBXRelationBase::parentTable(left);
    opf::object* rightParent = relations::NBXRelationBase::parentTable(right);
    if (leftParent != nullptr && rightParent != nullptr) return engine.counterpart(leftParent, true) == rightParent;
    return sameNames(caseSensitive_, *l, *r);
}

bool NBXCompareSQSFillFactor::do_it(std::uint32_t, object*, object*, const abstract_property* leftValue,
                                    const abstract_property* rightValue, compare&) {
    const std::optional<std::int64_t> l = numberOf(leftValue);
    const std::optional<std::int64_t> r = numberOf(rightValue);
    if (!l || !r) return false;
    return *l == *r || (*l == 100 && *r == 0) || (*l == 0 && *r == 100);
}

}  // namespace nbx::compare_rules
