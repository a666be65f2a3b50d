// The primary key a table offers to the relations that lead to it.

#include <unordered_set>
#include <vector>

#include "hooks/relations/relation_base_domain.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "objects/object_rules.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {

constexpr std::uint32_t parent_key = 309;
constexpr std::uint32_t migrate_option = 545;  // 0 migrates the key, 3 an index

// The walk remembers the owners it offered the key to, so that a damaged
// model whose subtype relations lead in a circle ends.
bool offerKey(opf::object* owner, opf::object* key, std::unordered_set<const opf::object*>& visited) {
    if (owner == nullptr || !visited.insert(owner).second) return true;
    std::vector<opf::object*> child_relations;
    getObjectVectorPropValue(owner, property::parent_to_relations, child_relations);
    for (opf::object* relation : child_relations) {
        if (relation == nullptr) continue;
        const std::uint32_t t = relation->type();
        if (t == type::select_from || t == type::ref_relation) continue;
        if (t == type::subcat_parent_relation) {
            if (!offerKey(relation->owner(), key, visited)) return false;
            continue;
        }
        if (relation->has_property(parent_key) || NBXObject::longProp(relation, migrate_option) != 0 ||
            relations::NBXRelationBaseDomain::type(relation) == relation_many_to_many) {
            continue;
        }
        if (!relation->set_property(parent_key, opf::reference_property(key))) return false;
    }
    return true;
}

}  // namespace

bool NBXTableOrMView::isTableOrMView(const opf::object* o) {
    return o != nullptr && object_rules::isTableKind(o->type());
}

bool NBXTableOrMView::assignPrimaryKeyToChildRelations(opf::object* table, opf::object* key) {
    std::unordered_set<const opf::object*> visited;
    return offerKey(table, key, visited);
}

}  // namespace nbx::tables
