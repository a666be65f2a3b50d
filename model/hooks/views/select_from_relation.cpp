#include "hooks/views/select_from_relation.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "hooks/relations/object_lists.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_drawables.h"
#include "hooks/relations/relation_property_ids.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/select.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t sf_name = 1;
constexpr std::uint32_t sf_ddl_needs_parsing = 35;
constexpr std::uint32_t sf_parent_table = 57;
constexpr std::uint32_t sf_system_generated_name = 344;
constexpr std::uint32_t sf_reevaluate = 396;
constexpr std::uint32_t sf_referenced_column = 397;
constexpr std::uint32_t sf_sql_ddl = 191;

using relations::NBXRelationBase;

// Whether `parent` reads, through select-from relations, from `view`: a walk
// from the view to the views that read from it, each visited once. The views
// on the way are collected in `path`.
bool viewIsReadBy(const opf::object* view, const opf::object* parent, std::vector<opf::object*>& path) {
    std::unordered_set<const opf::object*> seen{view};
    std::vector<const opf::object*> pending{view};
    while (!pending.empty()) {
        const opf::object* current = pending.back();
        pending.pop_back();
        for (const opf::object* relation : relations::references(current, relations::prop::parent_to_relations)) {
            if (relation->type() != type::select_from) continue;
            opf::object* reader = NBXRelationBase::childTable(relation);
            if (reader == nullptr || !seen.insert(reader).second) continue;
            path.push_back(reader);
            if (reader == parent) return true;
            pending.push_back(reader);
        }
    }
    return false;
}

bool isGeneratedName(const opf::object* select_from) {
    return NBXObject::boolProp(select_from, sf_system_generated_name, false);
}

// The select's items written with their own text and not bound to a column
// look for their column again: a new alias may now name it.
bool reevaluateUnboundItems(const opf::object* select) {
    if (select == nullptr) return true;
    for (opf::object* item : select->children()) {
        if (item->type() != type::expression_column || !item->has_local_property(sf_sql_ddl) ||
            item->has_local_property(sf_referenced_column))
            continue;
        if (!item->set_property(sf_reevaluate, opf::bool_property(true))) return false;
        if (!NBXExpressionColumn::evaluateSimpleExpressionColumn(item)) return false;
    }
    return true;
}

bool setGeneratedName(opf::object* select_from, const std::string& name) {
    if (!select_from->set_property(sf_name, opf::string_property(name))) return false;
    return select_from->set_property(sf_system_generated_name, opf::bool_property(true));
}

}  // namespace

bool NBXSelectFromRelation::isSelectFromRelation(const opf::object* o) {
    return o != nullptr && o->type() == type::select_from;
}

bool NBXSelectFromRelation::stopObservingParentTable(opf::object* select_from) {
    opf::object* parent = NBXRelationBase::parentTable(select_from);
    return parent == nullptr || !parent->is_attached(select_from) || parent->remove_observer(select_from);
}

bool NBXSelectFromRelation::checkIllegalCycle(opf::object* parent, opf::object* view) {
    if (parent == nullptr || view == nullptr) return true;
    std::vector<opf::object*> path;
    if (parent != view && !viewIsReadBy(view, parent, path)) return true;
    if (const NBXException::handler tell = NBXException::exceptionHandler(NBXException::RelIllegalCycle)) {
        NBXException::NBXRelIllegalCycleException data(parent, view, path);
        (void)tell(data);  // the host only shows the cycle; the change is refused either way
    }
    return false;
}

std::string NBXSelectFromRelation::uniqueName(const opf::object* select_from) {
    const opf::object* parent = NBXRelationBase::parentTable(select_from);
    const opf::object* select = select_from != nullptr ? select_from->owner() : nullptr;
    if (parent == nullptr || select == nullptr) return {};
    const std::string base = NBXObject::stringProp(parent, sf_name);
    std::unordered_set<std::string> taken;
    for (const opf::object* other : select->children()) {
        if (other == select_from || other->type() != type::select_from) continue;
        std::string name = NBXObject::stringProp(other, sf_name);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        taken.insert(std::move(name));
    }
    std::string candidate = base;
    for (int counter = 0;; ++counter) {
        std::string upper = candidate;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (taken.count(upper) == 0) return candidate;
        candidate = base + "_" + std::to_string(counter);
    }
}

bool NBXSelectFromRelation::onParentTableSet(opf::object* select_from, opf::object* new_parent) {
    if (new_parent != nullptr) {
        if (!new_parent->is_attached(select_from) && !new_parent->add_observer(select_from)) return false;
        if (isGeneratedName(select_from) && !setGeneratedName(select_from, uniqueName(select_from))) return false;
    }
    if (!NBXRelationBase::registerWithParent(select_from) ||
        !relations::drawables::addRelationDrawablesToModelSubsets(select_from->model(), select_from))
        return false;
    opf::object* select = select_from->owner();
    if (select == nullptr) return true;
    if (NBXModel::modelState(select_from->model()) != NBXModel::Normal) {
        opf::object* view = select->owner();
        return view == nullptr || view->set_property(sf_ddl_needs_parsing, opf::bool_property(true));
    }
    NBXSelect::reparseSelectSQLObjects(select);
    return true;
}

bool NBXSelectFromRelation::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property*, opf::object*) {
    // A name typed by someone is an alias: it no longer follows the table.
    if (property_id == sf_name && isGeneratedName(o)) return o->delete_property(sf_system_generated_name);
    return true;
}

bool NBXSelectFromRelation::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property*, const opf::shared_value& old_value,
                                                    opf::object*, opf::object*) {
    opf::object* select = o->owner();
    if (property_id == sf_name) return reevaluateUnboundItems(select);
    if (property_id != sf_parent_table) return true;
    if (select == nullptr || !NBXSelect::starSelect(select)) return reevaluateUnboundItems(select);
    // The star follows the table its select-from reads now.
    if (NBXSelect::parentRelationOfAStarSelect(select) == o) {
        const auto* was = dynamic_cast<const opf::reference_property*>(old_value.get());
        if (!NBXSelect::observeStarParent(select, was != nullptr ? was->value() : nullptr)) return false;
    }
    const NBXModel::MODEL_STATE state = NBXModel::modelState(o->model());
    if (state == NBXModel::Merging || state == NBXModel::DragDropOrPaste) return true;
    opf::object* parent = NBXRelationBase::parentTable(o);
    if (parent == nullptr || !NBXSelect::createExpressionsBasedOnParentTable(select, parent, o))
        return parent == nullptr;
    NBXViewOrMView::associate_view_columns_with_view_selects(select->owner());
    return true;
}

bool NBXSelectFromRelation::ns_pre_set_owner::do_it(opf::object* o, opf::object* new_select) {
    opf::object* view = new_select != nullptr ? new_select->owner() : nullptr;
    opf::object* parent = NBXRelationBase::parentTable(o);
    if (!checkIllegalCycle(parent, view)) return false;
    return relations::drawables::removeRelationDrawablesFromModelSubsets(o->model(), o, view, parent);
}

bool NBXSelectFromRelation::ns_post_set_owner::do_it(opf::object* o, opf::object*, opf::object*) {
    return relations::drawables::addRelationDrawablesToModelSubsets(o->model(), o);
}

bool NBXSelectFromRelation::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& m) {
    if (!m.flag_a()) return true;
    opf::object* parent = NBXRelationBase::parentTable(o);
    if (parent == nullptr || m.object() != parent) return true;
    if (m.kind() == opf::message_kind::obj_pre_delete) {
        if (!stopObservingParentTable(o)) return false;
        return opf::framework::instance().delete_object(o);
    }
    if (m.kind() != opf::message_kind::property_set || !isGeneratedName(o)) return true;
    const auto* set = m.as_property_set();
    if (set == nullptr || set->property_id() != sf_name) return true;
    const opf::property_ptr_shared old_value = set->old_value();
    const opf::property_ptr_shared new_value = set->new_value();
    const auto* old_name = dynamic_cast<const opf::string_property*>(old_value.get());
    const auto* new_name = dynamic_cast<const opf::string_property*>(new_value.get());
    if (old_name == nullptr || new_name == nullptr) return true;
    const std::string name = NBXObject::stringProp(o, sf_name);
    const std::string& was = old_name->value();
    if (name.size() < was.size() || name.compare(0, was.size(), was) != 0) return true;
    return setGeneratedName(o, new_name->value() + name.substr(was.size()));
}

}  // namespace nbx::views
