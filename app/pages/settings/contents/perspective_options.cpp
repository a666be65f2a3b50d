#include "perspective_options.h"

#include <algorithm>
#include <vector>

#include "check_tree.h"
#include "display_path.h"
#include "nbx/display_choices.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages::settings {
namespace {

using Def = nbx::diagrams::NBXDisplayDefinition;
using Choices = nbx::diagrams::NBXDisplayChoices;
namespace oc = option_control;

constexpr std::uint32_t nameId = 1;
constexpr std::uint32_t notNullId = 38;
constexpr std::uint32_t createScriptId = 427;
constexpr std::uint32_t rtfNoteId = 651;
constexpr std::uint32_t rtfDefinitionId = 652;

const opf::meta_property* metaPropertyOf(const opf::object* entry) {
    const opf::object* owner = entry != nullptr ? entry->owner() : nullptr;
    const std::uint32_t type = Def::displayedObjectType(owner);
    const opf::meta_object* meta = type != 0 ? metaObjectOfType(entry->model(), type) : nullptr;
    return meta != nullptr ? meta->property(Def::displayedPropertyId(entry)) : nullptr;
}

bool ownedByPerspective(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::perspective || o->type() == nbx::meta_type::perspective_template);
}

// The entry's place in its owner's order and the number of entries; -1 when
// it has no place.
std::pair<std::int64_t, std::int64_t> placeOf(const opf::object* entry) {
    std::vector<opf::object*> order;
    appendReferencedObjects(entry->owner(), order, 1178);
    const auto found = std::find(order.begin(), order.end(), entry);
    return {found == order.end() ? -1 : found - order.begin(), static_cast<std::int64_t>(order.size())};
}

bool movable(const opf::object* entry) {
    return entry != nullptr && entry->owner() != nullptr && !ownedByPerspective(entry->owner()) &&
           entry->owner()->type() == nbx::meta_type::displayed_child_type;
}

}  // namespace

bool isReferenceProperty(const opf::object* entry) {
    const std::uint32_t id = Def::displayedPropertyId(entry);
    if (id == nameId || id == 671 || id == 1153) return true;
    const opf::meta_property* meta = metaPropertyOf(entry);
    return meta != nullptr && meta->datatype() == opf::datatype::object_reference;
}

std::set<int> optionControlsShown(const opf::object* entry) {
    std::set<int> shown;
    if (entry == nullptr) return shown;
    const bool top = Choices::isTopLevel(entry);
    if (Def::isDisplayedType(entry)) {
        shown.insert({oc::gridLines, oc::expandIcon});
        if (top) {
            shown.insert(oc::display);
        } else if (Def::isTableOrViewColumn(Def::displayedObjectType(entry))) {
            shown.insert({oc::headers, oc::labels, oc::columnOrderGroup, oc::pkFirst, oc::generationColumns,
                          oc::columnFilterGroup, oc::allColumns, oc::pksOnly, oc::fksOnly, oc::pksAndFks,
                          oc::alphabeticalColumns, oc::subColumnsGroup, oc::leafLevel, oc::topLevel, oc::fkColumns,
                          oc::inheritedColumns});
        } else {
            shown.insert({oc::headers, oc::labels, oc::displayOrderGroup, oc::generationOrder, oc::alphabeticalOrder});
        }
        return shown;
    }
    if (!Def::isDisplayedProp(entry)) return shown;
    const std::uint32_t id = Def::displayedPropertyId(entry);
    const bool topName = top && id == nameId;
    if (!topName) shown.insert({oc::labelCaption, oc::label});
    if (top && !topName) shown.insert(oc::displayLabel);
    if (isReferenceProperty(entry)) {
        shown.insert(oc::icon);
        if (!top) shown.insert(oc::headerIcon);
    }
    const opf::meta_property* meta = metaPropertyOf(entry);
    if (meta != nullptr && meta->datatype() == opf::datatype::boolean) {
        shown.insert({oc::displayAsGroup, oc::asCheckbox, oc::asText});
        if (id == notNullId) shown.insert(oc::barker);
    }
    if (Def::isLongTextProp(id)) {
        shown.insert({oc::minWidthCaption, oc::minWidth});
        if (id != rtfNoteId && id != rtfDefinitionId) shown.insert(oc::wrap);
    }
    if (id == createScriptId) shown.insert({oc::maxStmtsCaption, oc::maxStmts});
    return shown;
}

bool canMoveUp(const opf::object* entry) {
    if (!movable(entry)) return false;
    const auto [at, count] = placeOf(entry);
    (void)count;
    if (at <= 0) return false;
    // The Name of a top-level type stays first.
    return !(at == 1 && Choices::isTopLevel(entry->owner()));
}

bool canMoveDown(const opf::object* entry) {
    if (!movable(entry)) return false;
    const auto [at, count] = placeOf(entry);
    if (at < 0 || at == count - 1) return false;
    return !(Def::displayedPropertyId(entry) == nameId && Choices::isTopLevel(entry) && Def::isDisplayedProp(entry));
}

}  // namespace qm::pages::settings
