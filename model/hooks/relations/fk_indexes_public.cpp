// The page's door to the FK indexes of existing relations.

#include "hooks/relations/relation.h"
#include "nbx/fk_indexes.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"

#include <vector>

namespace nbx {

bool NBXForeignKeyIndexes::createMissing(opf::model* m) {
    if (m == nullptr) return false;
    std::vector<opf::object*> tables;
    NBXObject::childObjs(m->as_object(), tables, meta_type::table);
    for (opf::object* table : tables) {
        std::vector<opf::object*> relations;
        NBXObject::childObjs(table, relations, meta_type::relation);
        for (opf::object* relation : relations)
            if (relations::NBXRelation::index(relation) == nullptr &&
                !relations::NBXRelation::createInitialIndex(relation, nullptr, nullptr))
                return false;
    }
    return true;
}

}  // namespace nbx
