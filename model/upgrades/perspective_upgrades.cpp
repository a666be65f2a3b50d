#include "upgrades/perspective_upgrades.h"

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/displayed_type.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/model_view_domain.h"
#include "hooks/tables/table_base.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/view_or_mview.h"
#include "models/explorer_lists.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;
using diagrams::NBXDisplayedType;
using diagrams::NBXDisplayedTypeOwner;
using diagrams::NBXModelViewDomain;

// Old settings of a diagram.
constexpr std::uint32_t display_table_type = 79;
constexpr std::uint32_t display_table_owner = 80;
constexpr std::uint32_t display_table_icon = 85;
constexpr std::uint32_t show_table_expand_icon = 512;
constexpr std::uint32_t table_categories = 159;
constexpr std::uint32_t view_categories = 498;
constexpr std::uint32_t mview_categories = 499;
constexpr std::uint32_t display_category_headers = 162;
constexpr std::uint32_t show_category_expand_icon = 513;
constexpr std::uint32_t barker_null_option = 60;
constexpr std::uint32_t barker_pk_option = 61;
constexpr std::uint32_t diagram_column_order = 201;
constexpr std::uint32_t view_columns_option = 496;
constexpr std::uint32_t mview_columns_option = 497;
constexpr std::uint32_t old_notation = 532;

// Properties of displayed entries, diagrams and the root.
constexpr std::uint32_t displayed_property = 1115;
constexpr std::uint32_t display_option = 1177;
constexpr std::uint32_t barker_null = 1149;
constexpr std::uint32_t display_header_icon = 1151;
constexpr std::uint32_t display_icon = 1152;
constexpr std::uint32_t datatype_or_template = 1153;
constexpr std::uint32_t headers = 1156;
constexpr std::uint32_t expand_collapse_icon = 1157;
constexpr std::uint32_t labels = 1158;
constexpr std::uint32_t grid_lines = 1159;
constexpr std::uint32_t displayed_contents = 1180;
constexpr std::uint32_t default_displayed_contents_template = 1181;
constexpr std::uint32_t notation = 1197;

constexpr std::uint32_t name_shown = 1;
constexpr std::uint32_t comment_shown = 39;
constexpr std::uint32_t not_null_shown = 38;
constexpr std::uint32_t datatype_shown = 236;
constexpr std::uint32_t template_shown = 671;

// Unset flags count as false.
bool flagOf(const opf::object* o, std::uint32_t property_id) { return opf::value_of<bool>(*o, property_id, false); }

std::int64_t numberSettingOf(const opf::object* o, std::uint32_t property_id) {
    std::int64_t value = 0;
    return storedNumber(o, property_id, value) ? value : 0;
}

std::vector<opf::object*> perspectiveChildrenOfType(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    for (opf::object* child : owner->children())
        if (child->type() == child_type) found.push_back(child);
    return found;
}

opf::object* perspectiveOf(const opf::object* diagram, std::int64_t table_display, opf::object* perspective_template) {
    for (opf::object* perspective : perspectiveChildrenOfType(diagram, type::perspective)) {
        if (table_display == 1 || table_display == 2) {
            if (opf::equals_no_case(opf::object_name(perspective), table_display == 1 ? "Name Only" : "Comment Only"))
                return perspective;
        } else if (perspective_template != nullptr && perspective->inherits_from(perspective_template, false)) {
            return perspective;
        }
    }
    return nullptr;
}

// The entry of the owner for the type, made when missing; null when refused.
opf::object* displayedTypeFor(upgrade_run& run, opf::object* owner, std::uint32_t object_type) {
    if (opf::object* found = NBXDisplayedTypeOwner::displayedType(owner, object_type)) return found;
    opf::object* made = run.create(type::displayed_child_type, owner);
    if (made == nullptr) return nullptr;
    if (NBXDisplayedType::setObjType(made, object_type)) return made;
    run.problem(made, "it could not be given the displayed type " + std::to_string(object_type));
    return nullptr;
}

// The entries of one displayed type being put in their order: each placed
// one goes to the next position of the owner's child order.
class entry_placement {
public:
    entry_placement(upgrade_run& run, const opf::object* diagram, opf::object* owner)
        : run_(run), diagram_(diagram), owner_(owner) {}

    void option(std::uint32_t option_kind, std::uint32_t control) {
        if (control == 0 || !run_.intact()) return;
        opf::object* entry = NBXDisplayedType::displayedOption(owner_, option_kind);
        if (!flagOf(diagram_, control)) {
            if (entry != nullptr) (void)run_.deleteObject(entry);
            return;
        }
        if (entry == nullptr) entry = made(type::displayed_option, display_option, option_kind);
        if (entry != nullptr) place(entry);
    }

    opf::object* property(std::uint32_t property_id, std::uint32_t control) {
        if (!run_.intact()) return nullptr;
        opf::object* entry = NBXDisplayedType::displayedProp(owner_, property_id);
        if (control != 0 && !flagOf(diagram_, control)) {
            if (entry != nullptr) (void)run_.deleteObject(entry);
            return nullptr;
        }
        if (entry == nullptr) entry = made(type::displayed_property, displayed_property, property_id);
        if (entry != nullptr) place(entry);
        return entry;
    }

private:
    opf::object* made(std::uint32_t entry_type, std::uint32_t key, std::uint32_t value) {
        opf::object* entry = run_.create(entry_type, owner_);
        if (entry == nullptr || !run_.set(entry, key, opf::int_property(static_cast<std::int32_t>(value))))
            return nullptr;
        return entry;
    }

    void place(opf::object* entry) {
        const std::uint32_t order = NBXDisplayedTypeOwner::displayed_child_order;
        const opf::value_ref list = owner_->read_property(order);
        const opf::vector_property* entries = list.as_vector();
        std::size_t at = entries != nullptr ? entries->size() : 0;
        for (std::size_t k = 0; entries != nullptr && k < entries->size(); ++k) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(entries->element_at(k));
            if (reference != nullptr && reference->value() == entry) at = k;
        }
        const std::size_t size = entries != nullptr ? entries->size() : 0;
        const auto wanted = static_cast<std::uint32_t>(position_ < size ? position_ : size);
        bool placed = true;
        if (at == size) {
            placed = owner_->insert_vecprop_element(order, opf::reference_property(entry), wanted);
        } else if (at != position_ && position_ < size) {
            placed = owner_->move_vecprop_element(order, static_cast<std::uint32_t>(at), wanted);
        }
        if (!placed) run_.problem(owner_, "putting " + run_.describe(entry) + " in its place was refused");
        ++position_;
    }

    upgrade_run& run_;
    const opf::object* diagram_;
    opf::object* owner_;
    std::size_t position_ = 0;
};

// The column entries of a table kind's displayed type from the diagram's
// column flags, in the order the old symbols drew them.
void placeColumnEntries(upgrade_run& run, const opf::object* diagram, std::uint32_t table_type, opf::object* columns) {
    const std::uint32_t null_option = NBXModelViewDomain::columnNullOptionDisplayPropFromTableType(table_type);
    const std::uint32_t datatype = NBXModelViewDomain::columnDatatypeDisplayPropFromTableType(table_type);
    const std::uint32_t datatype_or_domain =
        NBXModelViewDomain::columnDatatypeOrDomainDisplayPropFromTableType(table_type);
    const bool shows_null = null_option != 0 && flagOf(diagram, null_option);
    const bool barker = flagOf(diagram, barker_null_option);
    entry_placement placing(run, diagram, columns);
    placing.option(1, NBXModelViewDomain::columnKeyIconDisplayPropFromTableType(table_type));
    if (shows_null && barker) {
        if (opf::object* entry = placing.property(not_null_shown, null_option))
            (void)run.set(entry, barker_null, opf::bool_property(true));
    }
    placing.option(3, barker_pk_option);
    (void)placing.property(name_shown, 0);
    (void)placing.property(template_shown, NBXModelViewDomain::columnDomainDisplayPropFromTableType(table_type));
    if (datatype != 0 && flagOf(diagram, datatype)) {
        if (datatype_or_domain != 0 && flagOf(diagram, datatype_or_domain))
            (void)placing.property(datatype_or_template, datatype_or_domain);
        else
            (void)placing.property(datatype_shown, datatype);
    }
    if (shows_null && !barker) (void)placing.property(not_null_shown, null_option);
    placing.option(2, NBXModelViewDomain::columnKeyDesigDisplayPropFromTableType(table_type));
    if (!shows_null) {
        if (opf::object* entry = NBXDisplayedType::displayedProp(columns, not_null_shown))
            (void)run.deleteObject(entry);
    }
}

bool convertCategoryDisplay(upgrade_run& run, const opf::object* diagram, std::uint32_t categories,
                            std::uint32_t table_type, opf::object* perspective) {
    if (!diagram->has_property(categories)) return true;
    opf::object* shown = displayedTypeFor(run, perspective, table_type);
    if (shown == nullptr) return false;
    if (tables::NBXTableBase::isTableBase(table_type)) {
        if (!flagOf(diagram, show_table_expand_icon))
            (void)run.set(shown, expand_collapse_icon, opf::bool_property(false));
        if (!flagOf(diagram, display_table_icon)) {
            if (opf::object* name = NBXDisplayedType::displayedProp(shown, name_shown))
                (void)run.set(name, display_icon, opf::bool_property(false));
        }
    }
    const opf::value_ref list = diagram->read_property(categories);
    std::vector<std::uint32_t> category_types;
    if (const opf::vector_property* ids = list.as_vector()) {
        for (std::size_t k = 0; k < ids->size(); ++k) {
            std::int64_t id = 0;
            if (numberOf(ids->element_at(k), id)) category_types.push_back(static_cast<std::uint32_t>(id));
        }
    }
    for (const std::uint32_t category : category_types) {
        opf::object* band = displayedTypeFor(run, shown, category);
        if (band == nullptr) return false;
        if (!flagOf(diagram, display_category_headers)) (void)run.set(band, headers, opf::bool_property(false));
        if (!flagOf(diagram, show_category_expand_icon))
            (void)run.set(band, expand_collapse_icon, opf::bool_property(false));
        (void)run.set(band, labels, opf::bool_property(false));
        (void)run.set(band, grid_lines, opf::bool_property(false));
    }
    const bool column_owner = table_type == type::table || table_type == type::materialized_view ||
                              table_type == type::internal_table || table_type == type::type_table ||
                              views::NBXViewOrMView::isViewOrMView(table_type);
    if (!column_owner) return true;
    const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(table_type);
    opf::object* columns = NBXDisplayedTypeOwner::displayedType(shown, column_type);
    if (columns == nullptr) return true;
    std::uint32_t order_setting = 0;
    if (column_type == type::column) order_setting = diagram_column_order;
    if (column_type == type::view_column) order_setting = view_columns_option;
    if (column_type == type::mview_column) order_setting = mview_columns_option;
    if (order_setting != 0) {
        const std::int64_t order = numberSettingOf(diagram, order_setting);
        if (order != -1)
            (void)run.set(columns, diagram_column_order, opf::short_property(static_cast<std::int16_t>(order)));
    }
    placeColumnEntries(run, diagram, table_type, columns);
    return run.intact();
}

opf::object* createDefaultPerspectiveTemplate(upgrade_run& run) {
    opf::object* made = run.create(type::perspective_template, run.root());
    if (made == nullptr) return nullptr;
    diagrams::NBXDisplayedContentsDomain::initializeDefaultDisplayedTypes(made);
    (void)run.setReference(run.root(), default_displayed_contents_template, made);
    diagrams::NBXDisplayedContentsDomain::createStandardPerspectives(run.root());
    return made;
}

opf::object* perspectiveTemplateOf(const upgrade_run& run) {
    return opf::value_of<opf::object*>(*run.root(), default_displayed_contents_template, nullptr);
}

// The notation a diagram or template held, taken off it; N unchanged when none.
void takeNotation(upgrade_run& run, opf::object* o, std::int16_t& taken) {
    if (o == nullptr || !o->has_local_property(old_notation)) return;
    taken = static_cast<std::int16_t>(numberSettingOf(o, old_notation));
    (void)run.erase(o, old_notation);
}

}  // namespace

bool convertDiagramDisplayOptions(upgrade_run& run, opf::object* diagram, opf::object* perspective_template) {
    const std::int64_t table_display = numberSettingOf(diagram, display_table_type);
    opf::object* perspective = perspectiveOf(diagram, table_display, perspective_template);
    if (perspective == nullptr) {
        run.problem(diagram, table_display == 1   ? "it has no perspective \"Name Only\""
                             : table_display == 2 ? "it has no perspective \"Comment Only\""
                                                  : "it has no perspective of the model's perspective template");
        return false;
    }
    if (!diagram->has_local_property(display_table_owner) &&
        !run.set(diagram, display_table_owner, opf::bool_property(false)))
        return false;
    if (table_display != 1 && table_display != 2) {
        if (!convertCategoryDisplay(run, diagram, table_categories, type::table, perspective) ||
            !convertCategoryDisplay(run, diagram, view_categories, type::view, perspective) ||
            !convertCategoryDisplay(run, diagram, mview_categories, type::materialized_view, perspective))
            return false;
        const opf::object* tables_shown = NBXDisplayedTypeOwner::displayedType(perspective, type::table);
        opf::object* columns =
            tables_shown != nullptr ? NBXDisplayedTypeOwner::displayedType(tables_shown, type::column) : nullptr;
        if (columns != nullptr) {
            if (opf::object* comment = NBXDisplayedType::displayedProp(columns, comment_shown))
                (void)run.deleteObject(comment);
            if (opf::object* datatype = NBXDisplayedType::displayedProp(columns, datatype_shown)) {
                (void)run.set(datatype, display_header_icon, opf::bool_property(false));
                (void)run.set(datatype, display_icon, opf::bool_property(false));
            }
            if (opf::object* name = NBXDisplayedType::displayedProp(columns, name_shown))
                (void)run.set(name, display_icon, opf::bool_property(false));
        }
    }
    return run.setReference(diagram, displayed_contents, perspective);
}

bool displayOptionsIntoPerspectives(upgrade_run& run) {
    opf::object* perspective_template = perspectiveTemplateOf(run);
    if (perspective_template == nullptr) perspective_template = createDefaultPerspectiveTemplate(run);
    if (perspective_template == nullptr) return false;
    std::int16_t model_notation = 0;
    for (opf::object* subset : run.root()->children()) {
        if (subset->type() != type::model_subset && subset->type() != type::internal_model_subset) continue;
        for (opf::object* attached : perspectiveChildrenOfType(subset, type::attached_type))
            diagrams::NBXAttachedType::initializeCandidates(attached);
        if (!run.intact()) return false;
        for (opf::object* diagram : subset->children()) {
            if (diagram->type() != type::diagram && diagram->type() != type::internal_diagram) continue;
            if (!convertDiagramDisplayOptions(run, diagram, perspective_template)) return false;
            takeNotation(run, diagram, model_notation);
        }
    }
    takeNotation(run, NBXModel::defaultDomain(run.model(), type::diagram), model_notation);
    if (!explorer_lists::ensureExplorerLists(run.model(), nullptr))
        run.problem(run.root(), "its explorer lists could not be brought in line with the database");
    return run.set(run.root(), notation, opf::short_property(model_notation));
}

bool internalDiagramPerspectives(upgrade_run& run) {
    opf::object* perspective_template = perspectiveTemplateOf(run);
    if (perspective_template == nullptr) {
        run.problem(run.root(), "it has no perspective template");
        return false;
    }
    for (const opf::object* subset : perspectiveChildrenOfType(run.root(), type::internal_model_subset)) {
        for (opf::object* diagram : subset->children()) {
            if (diagram->type() != type::diagram && diagram->type() != type::internal_diagram) continue;
            if (perspectiveOf(diagram, 0, perspective_template) == nullptr) {
                opf::object* perspective = run.create(type::perspective, diagram);
                if (perspective == nullptr || !run.inheritFrom(perspective, perspective_template)) return false;
            }
            if (!convertDiagramDisplayOptions(run, diagram, perspective_template)) return false;
        }
    }
    return true;
}

}  // namespace nbx::upgrades
