// The public reading of display definitions for the diagram window
// (nbx/display_definition.h) over the hook classes that keep them.

#include "nbx/display_definition.h"

#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/database_objects/type_user_properties.h"
#include "hooks/diagrams/displayed_option.h"
#include "hooks/diagrams/displayed_prop.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/deep_inheritance.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {

namespace {
constexpr std::uint32_t generation_order = 1220;
constexpr std::uint32_t logical_leaf_order = 1224;
}  // namespace

bool NBXDisplayDefinition::isDisplayedType(const opf::object* entry) {
    return NBXDisplayedType::isDisplayedType(entry);
}
bool NBXDisplayDefinition::isDisplayedProp(const opf::object* entry) {
    return NBXDisplayedProp::isDisplayedProp(entry);
}
bool NBXDisplayDefinition::isDiagramDisplayedOption(const opf::object* entry) {
    return NBXDisplayedOption::isDiagramDisplayedOption(entry);
}
std::uint32_t NBXDisplayDefinition::displayedObjectType(const opf::object* entry) {
    return NBXDisplayedType::objType(entry);
}
std::uint32_t NBXDisplayDefinition::displayedPropertyId(const opf::object* entry) {
    return NBXDisplayedProp::propType(entry);
}
std::int32_t NBXDisplayDefinition::displayedOptionKind(const opf::object* entry) {
    return NBXDisplayedOption::type(entry);
}
bool NBXDisplayDefinition::displayType(const opf::object* entry) { return NBXDisplayedType::displayType(entry); }
bool NBXDisplayDefinition::isLongTextProp(std::uint32_t property_id) {
    return NBXDisplayedProp::isLongTextProp(property_id);
}
std::string NBXDisplayDefinition::entryLabel(const opf::object* entry) {
    return entry != nullptr ? opf::value_of<std::string>(*entry, NBXDisplayedProp::label) : std::string{};
}
void NBXDisplayDefinition::displayedItems(const opf::object* owner, std::vector<opf::object*>& out) {
    // An entry of a diagram's perspective that keeps no entries of its own
    // shows those of the template entry it inherits from.
    const std::size_t before = out.size();
    for (int depth = 0; owner != nullptr && depth < 16; ++depth) {
        NBXDisplayedTypeOwner::displayedItems(owner, out);
        if (out.size() != before) return;
        owner = owner->inherits_from_at(0);
    }
}

bool NBXDisplayDefinition::logicalColumnSort(const opf::object* diagram) {
    return NBXModelView::logicalColumnSort(diagram);
}

bool NBXDisplayDefinition::displayLeafOrder(const opf::object* diagram) {
    return NBXModelView::displayLeafOrder(diagram);
}

opf::object* NBXDisplayDefinition::currentPerspective(const opf::object* diagram) {
    return diagram != nullptr ? NBXModelView::currentDisplayOptions(diagram) : nullptr;
}
opf::object* NBXDisplayDefinition::displayedType(const opf::object* owner, std::uint32_t object_type) {
    return owner != nullptr ? NBXDisplayedTypeOwner::displayedType(owner, object_type) : nullptr;
}
opf::object* NBXDisplayDefinition::figureDisplayedType(const opf::object* drawable) {
    return drawable != nullptr ? NBXDrawable::displayedType(drawable) : nullptr;
}
opf::object* NBXDisplayDefinition::modelObject(const opf::object* drawable) {
    return drawable != nullptr ? NBXDrawable::modelObject(drawable) : nullptr;
}
void NBXDisplayDefinition::modelObjectDrawables(const opf::object* diagram, std::vector<opf::object*>& out) {
    if (diagram != nullptr) NBXModelView::modelObjectDrawables(diagram, out);
}
opf::object* NBXDisplayDefinition::childDrawable(const opf::object* box_drawable, const opf::object* o) {
    if (box_drawable == nullptr || o == nullptr) return nullptr;
    return NBXDrawable::findObjectDrawable(box_drawable, o, true);
}
opf::object* NBXDisplayDefinition::addObjectDrawable(opf::object* diagram, opf::object* o) {
    if (diagram == nullptr || o == nullptr) return nullptr;
    bool created = false;
    return NBXModelView::addObjectDrawable(diagram, o, &created);
}
std::uint32_t NBXDisplayDefinition::drawableTypeFromObjectType(std::uint32_t object_type, const opf::object* o) {
    return NBXDrawable::drawableTypeFromObjectType(object_type, o);
}

bool NBXDisplayDefinition::isTableOrViewColumn(std::uint32_t type) {
    return type == meta_type::column || type == meta_type::view_column || type == meta_type::mview_column;
}
void NBXDisplayDefinition::leafColumns(const opf::object* owner, bool generation, std::vector<opf::object*>& out) {
    if (owner == nullptr) return;
    const std::uint32_t order = generation ? generation_order : logical_leaf_order;
    const std::uint32_t n = opf::vector_prop_size(owner, order);
    if (n == 0 && !owner->has_property(order)) {
        // An owner that keeps no order lists yet (a view, a table being made):
        // its columns in child order.
        std::vector<opf::object*> children;
        owner->children(children);
        for (opf::object* c : children)
            if (isTableOrViewColumn(c->type())) out.push_back(c);
        return;
    }
    for (std::uint32_t i = 0; i < n; ++i)
        if (opf::object* c = opf::object_at_vector_prop_pos(owner, order, i); c != nullptr) out.push_back(c);
}
bool NBXDisplayDefinition::isGeneratedLeaf(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isGeneratedLeaf(column);
}
bool NBXDisplayDefinition::isOrHasPKCol(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isOrHasPKCol(column);
}
bool NBXDisplayDefinition::isOrHasNonPKCol(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isOrHasNonPKCol(column);
}
bool NBXDisplayDefinition::isTopLevelColumn(const opf::object* column) {
    return column != nullptr && column->owner() != nullptr && tables::NBXTableOrView::isTableOrView(column->owner());
}
bool NBXDisplayDefinition::isInheritedColumn(const opf::object* column) {
    return column != nullptr && NBXDeepInh::isDeepInhTableDependent(column);
}
std::uint32_t NBXDisplayDefinition::columnType(const opf::object* table) {
    return table != nullptr ? tables::NBXTableOrViewDomain::columnType(table) : 0;
}
bool NBXDisplayDefinition::isPK(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isPK(column);
}
bool NBXDisplayDefinition::isAK(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isAK(column);
}
bool NBXDisplayDefinition::isFK(const opf::object* column) {
    return column != nullptr && columns::NBXTableOrViewColumn::isFK(column);
}
bool NBXDisplayDefinition::setInPrimaryKey(opf::object* column, bool add) {
    return column != nullptr && columns::NBXTableOrViewColumn::setIsPk(column, add);
}
opf::object* NBXDisplayDefinition::datatype(const opf::object* column) {
    return column != nullptr ? database_objects::NBXTypeUserProperties::type(column) : nullptr;
}
std::string NBXDisplayDefinition::datatypeText(const opf::object* column) {
    if (column == nullptr || column->model() == nullptr) return {};
    return NBXDatabase::datatypeDisplayName(NBXModel::databaseType(column->model()), column, datatype(column), false);
}

}  // namespace nbx::diagrams
