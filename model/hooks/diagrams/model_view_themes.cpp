// A diagram and its graphics theme: switching themes moves the drawables
// that followed the old theme's templates to the new theme's templates, and
// a change inside the current theme (a template named for a kind of
// drawable, the diagram template, the theme going) reaches the drawables.

#include <array>
#include <memory>
#include <vector>

#include "hooks/diagrams/diagram_theme.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/diagrams/model_view.h"
#include "hooks/relations/live_change.h"
#include "nbx/meta_type_ids.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

constexpr std::uint32_t diagram_template = NBXDiagramTheme::diagram_template;

// The theme's template for a kind of drawable; none for no theme.
opf::object* themeTemplate(const opf::object* theme, std::uint32_t drawable_type) {
    return theme != nullptr ? NBXDrawableDomainReferencer::drawableDomain(theme, drawable_type, 0, nullptr) : nullptr;
}

// The figures shown inside a box of the kind: its columns.
std::uint32_t columnKind(std::uint32_t kind) {
    switch (kind) {
    case type::table_graphics: return type::column_graphics;
    case type::view_graphics: return type::view_column_graphics;
    case type::mview_graphics: return type::mview_column_graphics;
    case type::object_graphics: return type::child_graphics;
    default: return 0;
    }
}

bool boxWithChildFigures(std::uint32_t kind) {
    return kind == type::table_graphics || kind == type::view_graphics || kind == type::mview_graphics;
}

// Rule for a drawable that followed the old template: it takes the new one.
bool followNewTemplate(opf::object* d, opf::object* old_template, opf::object* new_template) {
    if (old_template == new_template || new_template == nullptr) return true;
    opf::object* first = d->inherits_from_at(0);
    if (first == old_template)
        return old_template != nullptr ? d->replace_inherits_from(new_template, 0u)
                                       : d->add_inherits_from(new_template);
    if (old_template == nullptr) return d->add_inherits_from(new_template);
    return true;
}

// The same for the children of one type of a figure; only a child that took
// the old template moves.
bool childrenFollowNewTemplate(const opf::object* figure, std::uint32_t child_type, opf::object* old_template,
                               opf::object* new_template) {
    if (old_template == nullptr || old_template == new_template || new_template == nullptr) return true;
    std::vector<opf::object*> children;
    opf::children_by_type(figure, children, child_type);
    for (opf::object* child : children)
        if (child->inherits_from_at(0) == old_template && !child->replace_inherits_from(new_template, 0u)) return false;
    return true;
}

std::vector<opf::object*> childrenOfType(const opf::object* o, std::uint32_t t) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, t);
    return out;
}

opf::object* referenceIn(const opf::shared_value& value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
    return reference != nullptr ? reference->value() : nullptr;
}

// The template the theme now names for the drawable type after its
// property was deleted: its own or inherited value, else the model's.
opf::object* templateAfterDelete(const opf::object* theme, std::uint32_t drawable_type) {
    if (opf::object* named = themeTemplate(theme, drawable_type)) return named;
    const opf::model* m = theme->model();
    return m != nullptr ? NBXDrawableDomainReferencer::drawableDomain(const_cast<opf::model*>(m)->as_object(),
                                                                      drawable_type, 0, nullptr)
                        : nullptr;
}

}  // namespace

bool NBXModelView::replaceTemplate(opf::object* o, opf::object* new_template, opf::object* old_template) {
    if (o == nullptr || new_template == old_template) return true;
    const bool old_is_direct = old_template != nullptr && o->inherits_from_index(old_template) >= 0;
    if (new_template == nullptr) return !old_is_direct || o->cancel_inherits_from(old_template);
    if (o->inherits_from_index(new_template) < 0) {
        if (old_is_direct) return o->replace_inherits_from(new_template, old_template);
        return o->add_inherits_from(new_template);
    }
    return !old_is_direct || o->cancel_inherits_from(old_template);
}

bool NBXModelView::switchThemeTemplates(opf::object* diagram, const opf::object* new_theme,
                                        const opf::object* old_theme, std::uint32_t kind) {
    opf::object* old_box = themeTemplate(old_theme, kind);
    opf::object* new_box = themeTemplate(new_theme, kind);
    const std::uint32_t column_kind = columnKind(kind);
    opf::object* old_columns = column_kind != 0 ? themeTemplate(old_theme, column_kind) : nullptr;
    opf::object* new_columns = column_kind != 0 ? themeTemplate(new_theme, column_kind) : nullptr;
    const bool with_children = boxWithChildFigures(kind);
    opf::object* old_children = with_children ? themeTemplate(old_theme, type::child_graphics) : nullptr;
    opf::object* new_children = with_children ? themeTemplate(new_theme, type::child_graphics) : nullptr;
    if (old_box == new_box && old_columns == new_columns && old_children == new_children) return true;
    for (opf::object* figure : childrenOfType(diagram, kind)) {
        if (old_box != new_box && !followNewTemplate(figure, old_box, new_box)) return false;
        if (old_columns != new_columns && !childrenFollowNewTemplate(figure, column_kind, old_columns, new_columns))
            return false;
        if (old_children != new_children &&
            !childrenFollowNewTemplate(figure, type::child_graphics, old_children, new_children))
            return false;
    }
    return true;
}

bool NBXModelView::switchTheme(opf::object* diagram, opf::object* new_theme, opf::object* old_theme) {
    if (diagram == nullptr || new_theme == old_theme) return true;
    if (old_theme != nullptr && old_theme->is_attached(diagram) && !old_theme->remove_observer(diagram)) return false;
    if (new_theme != nullptr && !new_theme->is_attached(diagram) && !new_theme->add_observer(diagram)) return false;
    if (!replaceTemplate(diagram, NBXDiagramTheme::diagramTemplate(new_theme),
                         NBXDiagramTheme::diagramTemplate(old_theme)))
        return false;
    if (!switchThemeTemplates(diagram, new_theme, old_theme, type::table_graphics)) return false;
    opf::object* old_objects = themeTemplate(old_theme, type::object_graphics);
    opf::object* new_objects = themeTemplate(new_theme, type::object_graphics);
    opf::object* old_children = themeTemplate(old_theme, type::child_graphics);
    opf::object* new_children = themeTemplate(new_theme, type::child_graphics);
    if (old_objects != new_objects || old_children != new_children) {
        for (opf::object* figure : childrenOfType(diagram, type::object_graphics)) {
            if (old_objects != new_objects && !followNewTemplate(figure, old_objects, new_objects)) return false;
            if (old_children != new_children &&
                !childrenFollowNewTemplate(figure, type::child_graphics, old_children, new_children))
                return false;
        }
    }
    constexpr std::array<std::uint32_t, 7> other_kinds{type::view_graphics,
                                                       type::mview_graphics,
                                                       type::relation_graphics,
                                                       type::view_relation_graphics,
                                                       type::ref_relation_graphics,
                                                       type::select_from_relation_graphics,
                                                       type::inherits_relation_graphics};
    for (const std::uint32_t kind : other_kinds)
        if (!switchThemeTemplates(diagram, new_theme, old_theme, kind)) return false;
    return true;
}

bool NBXModelView::applyThemeTemplateChange(opf::object* diagram, std::uint32_t t, opf::object* old_template,
                                            opf::object* new_template) {
    if (old_template == nullptr || new_template == nullptr || old_template == new_template) return true;
    std::vector<std::uint32_t> kinds;
    switch (t) {
    case type::column_graphics: kinds = {type::table_graphics}; break;
    case type::view_column_graphics: kinds = {type::view_graphics}; break;
    case type::mview_column_graphics: kinds = {type::mview_graphics}; break;
    case type::child_graphics:
        kinds = {type::table_graphics, type::view_graphics, type::mview_graphics, type::object_graphics};
        break;
    default: kinds = {t};
    }
    for (const std::uint32_t kind : kinds) {
        for (opf::object* figure : childrenOfType(diagram, kind)) {
            if (kind == t) {
                if (figure->inherits_from_at(0) == old_template && !figure->replace_inherits_from(new_template, 0u))
                    return false;
            } else if (!childrenFollowNewTemplate(figure, t, old_template, new_template)) {
                return false;
            }
        }
    }
    return true;
}

// Changes inside the diagram's current theme reach its drawables.
bool NBXModelView::ns_update::do_it(opf::object* o, opf::subject*, const opf::message& msg) {
    if (!relations::isLiveChange(o, msg)) return true;
    opf::object* theme = opf::value_of<opf::object*>(*o, graphics_theme, nullptr);
    if (theme == nullptr || msg.object() != theme) return true;
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        opf::object* parent = theme->inherits_from_at(0);
        return parent == nullptr || o->set_property(graphics_theme, opf::reference_property(parent));
    }
    if (kind != opf::message_kind::property_set && kind != opf::message_kind::property_delete) return true;
    const auto* change = msg.as_property_change();
    if (change == nullptr) return true;
    const std::uint32_t property_id = change->property_id();
    const std::uint32_t drawable_type = NBXDrawableDomainReferencer::drawableTypeFromDDRefProp(property_id);
    if (property_id != diagram_template && drawable_type == 0) return true;
    opf::object* old_template = nullptr;
    opf::object* new_template = nullptr;
    if (const auto* set = msg.as_property_set()) {
        old_template = referenceIn(set->old_value());
        new_template = referenceIn(set->new_value());
    } else if (const auto* deleted = msg.as_property_delete()) {
        old_template = referenceIn(deleted->old_value());
        new_template = property_id == diagram_template ? NBXDiagramTheme::diagramTemplate(theme)
                                                       : templateAfterDelete(theme, drawable_type);
    }
    if (property_id == diagram_template) return replaceTemplate(o, new_template, old_template);
    return applyThemeTemplateChange(o, drawable_type, old_template, new_template);
}

}  // namespace nbx::diagrams
