// Paste rules of figures, templates, schemas and the like, Types, tables,
// views and the objects an owner holds at most one of.

#include "edit_services/paste_rules.h"

#include <string>
#include <vector>

#include "edit_services/paste_values_read.h"
#include "hooks/columns/base_constraint.h"
#include "hooks/columns/domain.h"
#include "hooks/database_objects/type.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/exception_handlers.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {
namespace {

using namespace paste_values_read;
using D = NBXCopier::Decision;

namespace paste_prop {
constexpr std::uint32_t name = 1;
constexpr std::uint32_t model_object = 36;
constexpr std::uint32_t user_defined_view = 195;
constexpr std::uint32_t type_kind = 227;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t extends_type = 239;
constexpr std::uint32_t nested_table = 367;
constexpr std::uint32_t built_in = 471;
}  // namespace paste_prop

constexpr std::uint32_t paste_diagram_type = 5;
constexpr std::uint32_t paste_model_type = 1;
constexpr std::uint32_t paste_model_subset_type = 4;

// The owner lies in the model the objects were copied from.
bool pasteIntoSourceModel(const opf::copier* copier, const opf::object* owner) {
    return copier != nullptr && owner != nullptr && owner->model() != nullptr &&
           owner->model()->model_id() == copier->source_model_id();
}

bool copiedBySelection(const opf::copier* copier, const opf::object* o) {
    return copier != nullptr && o != nullptr && copier->is_selected(o->id());
}

// The copied object itself, when a paste into its own model maps onto it:
// it was brought along rather than selected, or only model subsets were
// selected (their tables and views are meant, not copies of them).
opf::object* sourceObjectInSameModel(const opf::copier* copier, const opf::object* owner, std::uint32_t source_id) {
    if (!pasteIntoSourceModel(copier, owner)) return nullptr;
    bool only_subsets = true;
    std::vector<opf::selected_object> chosen;
    copier->selected_objects(chosen);
    for (const opf::selected_object& s : chosen) only_subsets = only_subsets && s.first == paste_model_subset_type;
    if (copier->is_selected(source_id) && !only_subsets) return nullptr;
    return owner->model()->find_object(source_id);
}

// A same-named child of the copied type stands for the copy, unless the user
// copied that very child within its own model.
int referencedObjectDecision(const opf::copier* copier, const opf::object* owner, std::uint32_t type,
                             const opf::paste_values& values, int decision, opf::object*& chosen) {
    if (!hasValue(values, paste_prop::name)) return D::NotNow;
    opf::object* existing = opf::child_by_name(owner, text(values, paste_prop::name), type, true);
    if (existing == nullptr) return D::New;
    if (pasteIntoSourceModel(copier, owner) && copiedBySelection(copier, existing)) return D::New;
    chosen = existing;
    return decision;
}

}  // namespace

int NBXCopier::drawable_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                          const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    const bool in_diagram = owner->type() == paste_diagram_type;
    if (!in_diagram && !diagrams::NBXDrawable::isDrawable(owner)) return D::New;
    opf::object* shown = reference(values, paste_prop::model_object);
    if (shown == nullptr) return D::NotNow;
    opf::object* found = in_diagram ? diagrams::NBXDrawable::findObjectDrawable(owner, shown)
                                    : diagrams::NBXDrawable::findObjectDrawable(owner, shown, true);
    return found != nullptr ? choose(found, D::Onto) : D::NotNow;
}

int NBXCopier::referenced_object_paste_rule::do_it(opf::object* owner, std::uint32_t type,
                                                   const opf::paste_values& values, const std::vector<opf::object*>&,
                                                   bool, std::uint32_t) {
    chosen_ = nullptr;
    return referencedObjectDecision(copier_, owner, type, values, decision_, chosen_);
}

int NBXCopier::drawable_domain_paste_rule::do_it(opf::object* owner, std::uint32_t type,
                                                 const opf::paste_values& values, const std::vector<opf::object*>&,
                                                 bool, std::uint32_t) {
    chosen_ = nullptr;
    if (present(values, paste_prop::built_in) && owner->model() != nullptr) {
        opf::object* own = diagrams::NBXDrawableDomainReferencer::drawableDomain(owner->model()->as_object(), type);
        if (own != nullptr) {
            chosen_ = own;
            if (pasteIntoSourceModel(copier_, owner) && copiedBySelection(copier_, own)) return D::New;
            return D::Map;
        }
    }
    return referencedObjectDecision(copier_, owner, type, values, decision_, chosen_);
}

namespace {

// The first difference between a pasted Type and the existing one of its
// name, as the end of the message; empty when they agree.
std::string pasteTypeConflict(const opf::paste_values& values, const opf::object* existing) {
    using database_objects::NBXType;
    if (hasValue(values, paste_prop::extends_type) &&
        reference(values, paste_prop::extends_type) != NBXType::extends(existing))
        return " conflicts with the existing version.  They extend a different Type.";
    if (hasValue(values, paste_prop::datatype) &&
        reference(values, paste_prop::datatype) != tables::NBXTableOrViewDomain::ofType(existing))
        return " conflicts with the existing version.  They have different datatypes.";
    if (present(values, paste_prop::type_kind)) {
        const std::int32_t* kind = valueAs<std::int32_t>(values, paste_prop::type_kind);
        if (kind == nullptr || *kind != NBXType::typeType(existing))
            return " conflicts with the existing version.  They are different types of Types.";
    }
    return {};
}

}  // namespace

int NBXCopier::type_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
                                      const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    if (unresolved(values, paste_prop::datatype) || unresolved(values, paste_prop::extends_type)) return D::NotNow;
    if (!hasValue(values, paste_prop::name)) return D::New;
    const std::string name = text(values, paste_prop::name);
    opf::object* existing = opf::child_by_name(owner, name, type, true);
    if (existing == nullptr) return D::New;
    chosen_ = existing;
    if (pasteIntoSourceModel(copier_, owner))
        return copiedBySelection(copier_, existing) && !NBXObject::builtin(existing) ? D::New : D::Map;
    const std::string conflict = pasteTypeConflict(values, existing);
    if (conflict.empty()) return D::Map;
    if (const NBXException::handler tell = NBXException::exceptionHandler(NBXException::MessageBox)) {
        NBXException::NBXMessageBoxException message(
            "Attempting to paste Type " + name + ":\n\nThe pasted version of Type " + name + conflict,
            NBXException::MsgBoxPasteTypeConflict);
        tell(message);  // only an OK button: the answer means nothing
    }
    return D::Abort;
}

int NBXCopier::table_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                       const std::vector<opf::object*>&, bool, std::uint32_t source_id) {
    chosen_ = nullptr;
    if (opf::object* source = sourceObjectInSameModel(copier_, owner, source_id)) return choose(source, D::Map);
    if (unresolved(values, paste_prop::datatype)) return D::NotNow;
    if (owner->type() == paste_model_type) return D::New;
    opf::object* nested = opf::value_of<opf::object*>(*owner, paste_prop::nested_table, nullptr);
    return nested != nullptr ? choose(nested, D::Onto) : D::NotNow;
}

int NBXCopier::view_paste_rule::do_it(opf::object* owner, std::uint32_t, const opf::paste_values& values,
                                      const std::vector<opf::object*>&, bool last_pass, std::uint32_t source_id) {
    chosen_ = nullptr;
    if (opf::object* source = sourceObjectInSameModel(copier_, owner, source_id)) return choose(source, D::Map);
    if (const bool* user_defined = valueAs<bool>(values, paste_prop::user_defined_view);
        user_defined != nullptr && *user_defined)
        return D::New;
    if (!unresolved(values, paste_prop::datatype) || last_pass) return D::New;
    return D::NotNow;
}

namespace {

// The owner's only child of the type; null when it has none or several.
opf::object* pasteOnlyChildOfType(const opf::object* owner, std::uint32_t type) {
    return owner->num_children_of_type(type) == 1 ? owner->child_at(type, 0) : nullptr;
}

}  // namespace

int NBXCopier::singleton_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values&,
                                           const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    opf::object* only = pasteOnlyChildOfType(owner, type);
    return only != nullptr ? choose(only, D::Onto) : D::New;
}

int NBXCopier::table_expression_paste_rule::do_it(opf::object* owner, std::uint32_t type, const opf::paste_values&,
                                                  const std::vector<opf::object*>&, bool, std::uint32_t) {
    chosen_ = nullptr;
    opf::object* only = columns::NBXBaseConstraint::isConstraint(owner) ? pasteOnlyChildOfType(owner, type) : nullptr;
    return only != nullptr ? choose(only, D::Onto) : D::New;
}

int NBXCopier::attribute_object_paste_rule::do_it(opf::object* owner, std::uint32_t type,
                                                  const opf::paste_values& values, const std::vector<opf::object*>&,
                                                  bool, std::uint32_t) {
    chosen_ = nullptr;
    if (!hasValue(values, paste_prop::name)) return D::New;
    opf::object* same = opf::child_by_name(owner, text(values, paste_prop::name), type, false);
    return same != nullptr ? choose(same, D::Map) : D::New;
}

}  // namespace nbx
