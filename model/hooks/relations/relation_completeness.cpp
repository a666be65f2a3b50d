// Whether a relation says enough to be generated: it has a parent, and a
// recursive relation does not merely pair every column with itself.

#include <string>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/relations/table_or_view_relation.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::relations {

namespace {

void appendReason(std::string* text, const std::string& reason) {
    if (text == nullptr) return;
    if (!text->empty()) text->push_back('\n');
    text->append(reason);
}

opf::object* columnOf(const opf::object* pair, std::uint32_t id) {
    return opf::value_of<opf::object*>(*pair, id, nullptr);
}

// Every pair names the same column as parent and child; false without pairs.
bool pairsOnlyRepeatTheirColumns(const opf::object* relation) {
    std::vector<opf::object*> pairs;
    NBXTableOrViewRelation::referencePairs(relation, pairs);
    if (pairs.empty()) return false;
    for (const opf::object* pair : pairs)
        if (columnOf(pair, prop::parent_column) != columnOf(pair, prop::child_column)) return false;
    return true;
}

}  // namespace

bool NBXTableOrViewRelation::relationIsComplete(const opf::object* relation, std::string* text) {
    if (relation == nullptr) return false;
    bool complete = true;
    const std::string type_name = NBXObject::metaName(relation);
    const std::string path = opf::object_full_path_name(relation);
    if (NBXRelationBase::parentTable(relation) == nullptr) {
        complete = false;
        appendReason(text, type_name + " " + path + " has not been assigned a parent.");
    }
    if (NBXRelationBase::isRecursive(relation) && pairsOnlyRepeatTheirColumns(relation)) {
        complete = false;
        appendReason(text, "Recursive " + type_name + " " + path + " has all the same FKs as PKs");
    }
    return complete;
}

}  // namespace nbx::relations
