// The object match rules of the data-modelling compare.

#include "edit_services/object_compare_rules.h"

#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/keys/index_member.h"
#include "hooks/relations/table_or_view_relation.h"
#include "hooks/tables/table_base.h"
#include "nbx/compare.h"
#include "nbx/compare_mappings.h"
#include "nbx/database_families.h"
#include "nbx/object.h"
#include "opf/compare.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::compare_rules {
namespace {

constexpr std::uint32_t name_id = 1;
constexpr std::uint32_t schema_id = 54;
constexpr std::uint32_t parent_table_id = 57;
constexpr std::uint32_t index_member_column = 62;
constexpr std::uint32_t object_compare_rules_generate_name = 117;
constexpr std::uint32_t condition = 196;
constexpr std::uint32_t object_compare_rules_column_relations = 306;
constexpr std::uint32_t key_kind = 311;
constexpr std::uint32_t key_columns = 312;
constexpr std::uint32_t index_key = 313;
constexpr std::uint32_t parent_column = 323;
constexpr std::uint32_t child_column = 324;
constexpr std::uint32_t object_compare_rules_builtin = 471;
constexpr std::uint32_t expression_based = 585;
constexpr std::uint32_t association_table = 1279;
constexpr std::uint32_t inherits_from_id = 1232;
constexpr std::uint32_t model_object = 36;
constexpr std::uint32_t member_type = 66;
constexpr std::uint32_t index_member_type = 25;
constexpr std::uint32_t column_check_type = 47;
constexpr std::uint32_t inherits_relation_graphics = 303;
constexpr std::uint32_t subcat_parent_relation = 327;

bool inIdMap(const IdMap* map, const opf::object* left, const opf::object* right) {
    if (map == nullptr) return false;
    const auto range = map->equal_range(left->id());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == right->id()) return true;
    return false;
}

bool correspond(opf::compare& engine, opf::object* left, opf::object* right) {
    return left != nullptr && right != nullptr && engine.same_objects(left, right);
}

std::vector<opf::object*> references(const opf::object* o, std::uint32_t property) {
    std::vector<opf::object*> out;
    if (const opf::vector_property* list = o->read_property(property).as_vector())
        for (const opf::abstract_property* element : list->elements())
            if (const auto* ref = dynamic_cast<const opf::reference_property*>(element)) out.push_back(ref->value());
    return out;
}

std::vector<opf::object*> childrenOf(const opf::object* o, std::uint32_t type) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, type);
    return out;
}

// Two lists pair off position by position.
bool correspondInOrder(opf::compare& engine, const std::vector<opf::object*>& left,
                       const std::vector<opf::object*>& right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (!correspond(engine, left[i], right[i])) return false;
    return true;
}

// The position among the siblings of the object's type.
long positionAmongSiblings(const opf::object* o) {
    const opf::object* owner = o->owner();
    if (owner == nullptr) return -1;
    const std::vector<opf::object*> siblings = childrenOf(owner, o->type());
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == o) return static_cast<long>(i);
    return -1;
}

bool generateNameIsOff(const opf::object* o) {
    const opf::value_ref value = o->read_property(object_compare_rules_generate_name);
    const bool* flag = value.as<bool>();
    return flag != nullptr && !*flag;
}

// The parent a relation of an association table hangs from.
opf::object* relationParent(const opf::object* relation) {
    if (relation->type() == inherits_relation_graphics) return NBXObject::referenceProp(relation, inherits_from_id);
    if (relation->type() == subcat_parent_relation)
        return relation->owner() != nullptr ? relation->owner()->owner() : nullptr;
    return NBXObject::referenceProp(relation, parent_table_id);
}

bool associationTablesMatch(const IdMap& map, const opf::object* left, const opf::object* right) {
    const std::vector<opf::object*> leftRelations = childrenOf(left, tables::NBXTableBase::relationType(left->type()));
    const std::vector<opf::object*> rightRelations =
        childrenOf(right, tables::NBXTableBase::relationType(right->type()));
    if (leftRelations.empty()) return false;
    for (const opf::object* l : leftRelations) {
        const opf::object* lp = relationParent(l);
        bool found = false;
        for (const opf::object* r : rightRelations) {
            const opf::object* rp = relationParent(r);
            if (lp != nullptr && rp != nullptr && inIdMap(&map, lp, rp)) found = true;
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

bool NBXObjectCompareByName::sameName(const opf::object* left, const opf::object* right) const {
    // The engine asks a rule for every candidate pair of children that no
    // index decides: during a compare the names come from its name cache,
    // without a property read; the left one is copied before the buffer the
    // right one may share is reused.
    const std::string l = opf::fast_unsafe_object_name(left);
    const std::string& r = opf::fast_unsafe_object_name(right);
    return caseSensitive_ ? l == r : opf::equals_no_case(l, r);
}

void NBXObjectCompareByName::nameKey(const opf::object* o, std::string& key) const {
    key = opf::fast_unsafe_object_name(o);
    if (!caseSensitive_)
        for (char& c : key) c = opf::ascii::to_lower(c);
}

bool NBXObjectCompareByName::do_it(opf::object* left, opf::object* right, opf::compare&) {
    return sameName(left, right);
}

bool NBXObjectCompareNameFirst::do_it(opf::object* left, opf::object* right, opf::compare&) {
    return sameName(left, right);
}

bool NBXObjectCompareNameFirst::otherPairMatchesByName(const opf::object* left, const opf::object* right) const {
    if (left->owner() != nullptr)
        for (const opf::object* sibling : childrenOf(left->owner(), left->type()))
            if (sibling != left && sameName(sibling, right)) return true;
    if (right->owner() != nullptr)
        for (const opf::object* sibling : childrenOf(right->owner(), left->type()))
            if (sibling != right && sameName(left, sibling)) return true;
    return false;
}

NBXObjectCompareByNameAndOwner::NBXObjectCompareByNameAndOwner(bool caseSensitive, std::uint32_t kind,
                                                               bool matchUsingOwners)
    : NBXObjectCompareByName(caseSensitive),
      defaultOwner_(NBXDatabasePSQL::is82(kind) ? "public" : ""),
      matchUsingOwners_(matchUsingOwners) {}

bool NBXObjectCompareByNameAndOwner::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (!sameName(left, right)) return false;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(left->type());
    if (!matchUsingOwners_ || meta == nullptr || !meta->has_property(schema_id)) return true;
    opf::object* lo = NBXObject::referenceProp(left, schema_id);
    opf::object* ro = NBXObject::referenceProp(right, schema_id);
    if (lo == nullptr && ro == nullptr) return true;
    if (lo != nullptr && ro != nullptr && correspond(engine, lo, ro)) return true;
    if (defaultOwner_.empty()) return false;
    const std::string a = lo != nullptr ? opf::object_name(lo) : defaultOwner_;
    const std::string b = ro != nullptr ? opf::object_name(ro) : defaultOwner_;
    return caseSensitive_ ? a == b : opf::equals_no_case(a, b);
}

bool NBXDefaultM2MObjectCompareRule::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (leftToRight_ != nullptr) {
        if (inIdMap(leftToRight_, left, right)) return true;
        if (left->type() == 6 && NBXObject::boolProp(left, association_table, false) &&
            NBXObject::boolProp(right, association_table, false) && associationTablesMatch(*leftToRight_, left, right))
            return true;
    }
    return NBXObjectCompareByNameAndOwner::do_it(left, right, engine);
}

bool NBXDefaultDatabaseObjectCompareRule::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (mapping_ == nullptr) return NBXObjectCompareByNameAndOwner::do_it(left, right, engine);
    std::string first;
    std::string databaseName;
    if (mapping_->retrieveIdToNameMapping(left->id(), first, databaseName)) {
        const std::string rightName = opf::object_name(right);
        if (!(caseSensitive_ ? rightName == databaseName : opf::equals_no_case(rightName, databaseName))) return false;
        const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(left->type());
        if (meta == nullptr || !meta->has_property(schema_id)) return true;
        opf::object* lo = NBXObject::referenceProp(left, schema_id);
        opf::object* ro = NBXObject::referenceProp(right, schema_id);
        if (lo != nullptr && ro != nullptr) return correspond(engine, lo, ro);
        return lo == nullptr && ro == nullptr;
    }
    std::uint32_t mapped = 0;
    if (mapping_->retrieveNameToIdMapping(opf::object_full_path_name(right), mapped)) return false;
    return NBXObjectCompareByNameAndOwner::do_it(left, right, engine);
}

bool NBXObjectCompareTable::do_it(opf::object* left, opf::object* right, opf::compare&) {
    const auto ownedByColumn = [](const opf::object* t) {
        return t->owner() != nullptr && (t->owner()->type() == 7 || t->owner()->type() == 119);
    };
    if (ownedByColumn(left) && ownedByColumn(right)) return true;
    return sameName(left, right);
}

bool NBXObjectCompareTable::match_key(opf::object* o, bool, opf::compare&, std::string& key) {
    // Tables of columns (nested tables) pair off whatever their names.
    if (o->owner() != nullptr && (o->owner()->type() == 7 || o->owner()->type() == 119)) return false;
    nameKey(o, key);
    return true;
}

bool NBXObjectCompareDomain::do_it(opf::object* left, opf::object* right, opf::compare&) {
    if (left->type() != right->type()) return false;
    if (NBXObject::boolProp(left, object_compare_rules_builtin, false) &&
        NBXObject::boolProp(right, object_compare_rules_builtin, false))
        return true;
    return sameName(left, right);
}

bool NBXObjectCompareColumn::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (columns::NBXTableOrViewColumn::isFK(left) && columns::NBXTableOrViewColumn::isFK(right) &&
        engine.find_node(left, right) != nullptr) {
        for (const opf::object* rr : references(right, object_compare_rules_column_relations))
            for (const opf::object* lr : references(left, object_compare_rules_column_relations))
                for (const opf::object* lm : childrenOf(lr, member_type))
                    for (const opf::object* rm : childrenOf(rr, member_type))
                        if (NBXObject::referenceProp(lm, child_column) == left &&
                            NBXObject::referenceProp(rm, child_column) == right &&
                            correspond(engine, NBXObject::referenceProp(lm, parent_column),
                                       NBXObject::referenceProp(rm, parent_column)))
                            return true;
    }
    return sameName(left, right);
}

bool NBXObjectCompareIndexMember::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (!NBXObject::boolProp(left, expression_based, false) && !NBXObject::boolProp(right, expression_based, false) &&
        !left->has_local_property(name_id) && !right->has_local_property(name_id)) {
        opf::object* lc = NBXObject::referenceProp(left, index_member_column);
        opf::object* rc = NBXObject::referenceProp(right, index_member_column);
        if (lc != nullptr && rc != nullptr) return correspond(engine, lc, rc);
        if (lc == nullptr && rc == nullptr) return sameName(left, right);
        return false;
    }
    return compareSqlText(true, opf::object_name(left), opf::object_name(right));
}

bool NBXObjectCompareReferencePair::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (!left->has_local_property(name_id) && !right->has_local_property(name_id)) {
        opf::object* lc = NBXObject::referenceProp(left, child_column);
        opf::object* rc = NBXObject::referenceProp(right, child_column);
        if (lc != nullptr && rc != nullptr) return correspond(engine, lc, rc);
        if (lc != nullptr || rc != nullptr) return false;
    }
    return sameName(left, right);
}

bool NBXObjectCompareKeyConstraints::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (!(database_ && generateNameIsOff(left))) {
        if (sameName(left, right)) return true;
        if (otherPairMatchesByName(left, right)) return false;
    }
    const std::int16_t lk = NBXObject::shortProp(left, key_kind, 0);
    if (lk != NBXObject::shortProp(right, key_kind, 0)) return false;
    if (lk == 1) return true;
    return correspondInOrder(engine, references(left, key_columns), references(right, key_columns));
}

bool NBXObjectCompareIndex::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    opf::object* lk = NBXObject::referenceProp(left, index_key);
    opf::object* rk = NBXObject::referenceProp(right, index_key);
    if (lk != nullptr && rk != nullptr) {
        if (lk->type() != rk->type()) return false;
        if (correspond(engine, lk, rk)) return true;
    }
    if (sameName(left, right)) return true;
    if (otherPairMatchesByName(left, right)) return false;
    return correspondInOrder(engine, childrenOf(left, index_member_type), childrenOf(right, index_member_type));
}

bool NBXObjectCompareRelation::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (!correspond(engine, left->owner(), right->owner())) return false;
    if (!byContent_ && (!database_ || !NBXObject::nameIsSystemGenerated(left))) {
        if (sameName(left, right)) return true;
        if (otherPairMatchesByName(left, right)) return false;
    }
    opf::object* lk = relations::NBXTableOrViewRelation::parentKey(left);
    opf::object* rk = relations::NBXTableOrViewRelation::parentKey(right);
    if (lk != nullptr && rk != nullptr && !correspond(engine, lk, rk)) return false;
    std::vector<opf::object*> lc;
    std::vector<opf::object*> rc;
    relations::NBXTableOrViewRelation::childColumns(left, lc);
    relations::NBXTableOrViewRelation::childColumns(right, rc);
    return correspondInOrder(engine, lc, rc);
}

bool NBXObjectCompareCheckConstraint::do_it(opf::object* left, opf::object* right, opf::compare&) {
    if (inIdMap(leftToRight_, left, right)) return true;
    if (left->type() == column_check_type && right->type() == column_check_type && left->owner() != nullptr &&
        right->owner() != nullptr && left->owner()->num_children_of_type(column_check_type) == 1 &&
        right->owner()->num_children_of_type(column_check_type) == 1)
        return true;
    if (!(database_ && generateNameIsOff(left))) {
        if (sameName(left, right)) return true;
        if (otherPairMatchesByName(left, right)) return false;
    }
    return compareSqlText(normalise_, NBXObject::stringProp(left, condition), NBXObject::stringProp(right, condition));
}

bool NBXObjectCompareDrawable::do_it(opf::object* left, opf::object* right, opf::compare& engine) {
    if (left->type() != right->type()) return false;
    opf::object* lo = NBXObject::referenceProp(left, model_object);
    opf::object* ro = NBXObject::referenceProp(right, model_object);
    if (lo != nullptr && ro != nullptr) return lo->type() == ro->type() && correspond(engine, lo, ro);
    if (lo != nullptr || ro != nullptr) return false;
    const std::string a = opf::object_name(left);
    const std::string b = opf::object_name(right);
    return caseSensitive_ ? a == b : opf::equals_no_case(a, b);
}

bool NBXObjectCompareDrawable::match_key(opf::object* o, bool isLeft, opf::compare& engine, std::string& key) {
    std::string shownKey;
    if (opf::object* shown = NBXObject::referenceProp(o, model_object)) {
        if (!engine.match_key(shown, isLeft, shownKey)) return false;
        key = std::to_string(o->type()) + "o" + std::to_string(shown->type()) + ":" + shownKey;
        return true;
    }
    shownKey = opf::object_name(o);
    if (!caseSensitive_)
        for (char& c : shownKey) c = opf::ascii::to_lower(c);
    key = std::to_string(o->type()) + "n" + shownKey;
    return true;
}

bool NBXObjectCompareSingletons::do_it(opf::object* left, opf::object* right, opf::compare&) {
    return left->type() == right->type();
}

bool NBXObjectCompareSelect::do_it(opf::object* left, opf::object* right, opf::compare&) {
    return positionAmongSiblings(left) == positionAmongSiblings(right);
}

bool NBXObjectFilterCompare::do_it(opf::object* left, opf::object* right, opf::compare&) {
    return positionAmongSiblings(left) == positionAmongSiblings(right);
}

bool NBXObjectCompareByPosIfGenName::do_it(opf::object* left, opf::object* right, opf::compare&) {
    if (NBXObject::boolProp(left, object_compare_rules_generate_name, false) ||
        NBXObject::boolProp(right, object_compare_rules_generate_name, false))
        return false;
    return positionAmongSiblings(left) == positionAmongSiblings(right);
}

}  // namespace nbx::compare_rules
