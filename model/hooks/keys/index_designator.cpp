// Designators: the short texts that name an index's role on its columns
// ("C" clustered, "P" primary key, "U<n>" unique key, "F<n>" foreign key,
// "Q<n>" unique index, "I<n>" index), joined by ",". They are derived, never
// stored; whoever changes what they derive from refreshes them.

#include <string>

#include "hooks/keys/index.h"
#include "hooks/keys/index_member.h"
#include "hooks/keys/key_constraint.h"
#include "hooks/keys/key_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::keys {

namespace {

bool showsClustering(const opf::object* index) {
    return NBXObject::isSQLServer(index) || NBXObject::isDB2(index) || NBXObject::isDB2zOS(index);
}

bool isUniqueIndex(const opf::object* index) { return NBXObject::boolProp(index, prop::unique, false); }

// The 1-based place of the key among its owner's children of the same kind:
// relations for "F", unique (not primary) key constraints for "U".
std::size_t placeAmongSiblings(const opf::object* key) {
    const opf::object* owner = key->owner();
    if (owner == nullptr) return 1;
    const std::size_t count = owner->num_children_of_type(key->type());
    std::size_t place = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* sibling = owner->child_at(key->type(), static_cast<std::uint32_t>(i));
        if (key->type() == meta_type::key_constraint && NBXKeyConstraint::type(sibling) == NBXKeyConstraint::Primary) {
            continue;
        }
        ++place;
        if (sibling == key) break;
    }
    return place;
}

// 1 plus the number of earlier key-less indexes of the table with the same uniqueness.
std::size_t placeAmongPlainIndexes(const opf::object* index, bool unique) {
    const opf::object* owner = index->owner();
    if (owner == nullptr) return 1;
    const std::size_t count = owner->num_children_of_type(meta_type::index);
    std::size_t place = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* sibling = owner->child_at(meta_type::index, static_cast<std::uint32_t>(i));
        if (sibling == index) break;
        if (NBXIndex::keyConstraint(sibling) == nullptr && isUniqueIndex(sibling) == unique) ++place;
    }
    return place;
}

std::string keyPart(const opf::object* index) {
    const opf::object* key = NBXIndex::keyConstraint(index);
    if (key != nullptr) {
        if (key->type() == meta_type::relation) return "F" + std::to_string(placeAmongSiblings(key));
        if (NBXKeyConstraint::type(key) == NBXKeyConstraint::Primary) return "P";
        return "U" + std::to_string(placeAmongSiblings(key));
    }
    const bool unique = isUniqueIndex(index);
    return (unique ? "Q" : "I") + std::to_string(placeAmongPlainIndexes(index, unique));
}

}  // namespace

std::string NBXIndex::indexDesignator(const opf::object* index) {
    if (index == nullptr) return {};
    std::string text;
    if (showsClustering(index) && NBXObject::boolProp(index, prop::clustered, false)) text = "C,";
    return text + keyPart(index);
}

bool NBXIndex::refreshIndexDesignators(opf::object* index) {
    if (index == nullptr) return false;
    const opf::string_property empty;
    const std::size_t count = index->num_children_of_type(meta_type::index_member);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* column =
            NBXIndexMember::column(index->child_at(meta_type::index_member, static_cast<std::uint32_t>(i)));
        if (column == nullptr || (column->type() != meta_type::column && column->type() != meta_type::mview_column)) {
            continue;
        }
        if (!column->refresh_property(prop::index_designator, &empty, &empty)) return false;
    }
    return index->refresh_property(prop::designator, &empty, &empty);
}

}  // namespace nbx::keys
