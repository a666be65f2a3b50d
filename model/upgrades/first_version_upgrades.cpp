#include "upgrades/first_version_upgrades.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/domain.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "hooks/tables/table_or_view.h"
#include "hooks/tables/table_or_view_domain.h"
#include "models/new_model.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t schema_property = 54;
constexpr std::uint32_t built_in = 471;

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

template <std::size_t n>
bool namedOneOf(const opf::object* o, const std::array<const char*, n>& names) {
    const std::string name = opf::object_name(o);
    return std::any_of(names.begin(), names.end(),
                       [&](const char* listed) { return sameNameIgnoringCase(name, listed); });
}

// Templates named like the built-in default but not marked as one: older
// programs left them behind beside the real default.
bool removeStrayDefaultTemplates(upgrade_run& run) {
    std::vector<opf::object*> strays;
    for (opf::object* child : run.root()->children()) {
        if (!columns::NBXDomain::isDomain(child->type())) continue;
        if (!DefaultDomainsByType(child->type()).do_it(child)) strays.push_back(child);
    }
    for (opf::object* stray : strays)
        if (!run.deleteObject(stray)) return false;
    return true;
}

bool datatypeRulesAgain(upgrade_run& run, opf::object* user) {
    if (database_objects::NBXTypeUser::checkDatatypeDependencies(user)) return true;
    run.problem(user, "the rules of its datatype could not be applied");
    return false;
}

// Datatype users follow their datatype's rules as if it had just been set;
// a NOT NULL column gets the constraint that says so.
bool columnsFollowTheirDatatypes(upgrade_run& run) {
    for (opf::object* owner : run.root()->children()) {
        const std::uint32_t owner_type = owner->type();
        if (owner_type != type::table && owner_type != type::view && owner_type != type::materialized_view) continue;
        const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(owner_type);
        std::vector<opf::object*> columns;
        opf::children_by_type(owner, columns, column_type);
        for (opf::object* column : columns) {
            if (database_objects::NBXTypeUser::isTypeUser(column) && !datatypeRulesAgain(run, column)) return false;
            if (!run.intact()) return false;
            if (column->type() != type::column && column->type() != type::mview_column) continue;
            if (!NBXObject::boolProp(column, not_null, false) ||
                column->num_children_of_type(type::not_null_constraint) != 0)
                continue;
            if (columns::NBXColumn::createNotNullConstraint(column) == nullptr) {
                run.problem(column, "its not-null constraint could not be made");
                return false;
            }
        }
    }
    for (opf::object* column_template : rootChildren(run, type::column_template))
        if (!datatypeRulesAgain(run, column_template)) return false;
    return run.intact();
}

// The Oracle object types are the database's own, in no schema of the model.
bool objectTypesWithoutSchema(upgrade_run& run) {
    constexpr std::array<const char*, 3> object_types = {"ANYDATA", "ANYTYPE", "ANYDATASET"};
    for (opf::object* model_type : rootChildren(run, type::type))
        if (namedOneOf(model_type, object_types) && !run.erase(model_type, schema_property)) return false;
    return true;
}

bool nameBuiltInSelectFromGraphics(upgrade_run& run) {
    for (opf::object* graphics : rootChildren(run, type::select_from_graphics_template)) {
        if (!NBXObject::boolProp(graphics, built_in, false)) continue;
        return run.set(graphics, name_property, opf::string_property("Default Select From Graphics"));
    }
    return true;
}

// Oracle 9i and later know XMLTYPE; a model of such a kind without the
// Type gets it. A refusal takes back only the Type and is told.
void addXmlType(upgrade_run& run) {
    if (!run.isOracleKind() || run.kind() == type::oracle_8i) return;
    if (opf::child_by_name(run.root(), "XMLTYPE", type::type, true) != nullptr) return;
    const opf::meta_object* version = run.model()->meta_model().meta_object(run.kind());
    const NBXMetaDatatype xml_type(version, "XMLTYPE", "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0,
                                   0, false);
    opf::transaction_object made_here(run.model(), "XMLTYPE");
    opf::object* made = opf::framework::instance().create_object(type::type, run.root());
    bool all_set = made != nullptr;
    if (all_set) {
        all_set = made->set_property(227, opf::int_property(2)) && made->set_property(229, opf::bool_property(true)) &&
                  made->set_property(built_in, opf::bool_property(true)) &&
                  made->set_property(name_property, opf::string_property("XMLTYPE")) &&
                  made->set_property(77, opf::bool_property(true)) &&
                  made->set_property(90, opf::bool_property(true)) &&
                  made->set_property(235, meta_datatype_property(xml_type)) &&
                  made->set_property(43, opf::bool_property(true));
    }
    if (all_set && made_here.commit()) return;
    if (made_here.is_open()) made_here.rollback();
    run.problem(run.root(), "the XMLTYPE Type could not be made");
}

// Script categories older programs kept and the current one has no use for
// go; a category marked in the old way is marked built in.
bool oldScriptCategories(upgrade_run& run, opf::object* o) {
    constexpr std::array<const char*, 3> obsolete = {"Attribute Template", "From Relation",
                                                     "Oracle Tablespace Template"};
    constexpr std::uint32_t old_built_in_mark = 472;
    for (opf::object* child : o->children()) {
        if (child->type() == type::script_category) {
            if (namedOneOf(child, obsolete)) {
                if (!run.deleteObject(child)) return false;
                continue;
            }
            if (child->has_local_property(old_built_in_mark) &&
                (!run.erase(child, old_built_in_mark) || !run.set(child, built_in, opf::bool_property(true))))
                return false;
        }
        if (!oldScriptCategories(run, child)) return false;
    }
    return true;
}

opf::object* addDefaultGraphicsTheme(upgrade_run& run) {
    constexpr std::uint32_t default_graphics_theme = 611;
    constexpr std::uint32_t diagram_template_of_theme = 612;
    bool marked = false;
    opf::object* theme = createDefaultTemplate(run, type::graphics_theme, default_graphics_theme, &marked);
    if (theme == nullptr || !marked) return nullptr;
    opf::object* diagram_template = NBXModel::defaultDomain(run.model(), type::diagram_template);
    if (diagram_template == nullptr) return theme;
    if (!run.setReference(theme, diagram_template_of_theme, diagram_template)) return nullptr;
    return theme;
}

// The graphics templates the root names become the theme's.
bool themeTakesRootGraphics(upgrade_run& run, opf::object* theme) {
    const opf::meta_object* referencer = run.model()->meta_model().meta_object(type::drawable_template_referencer);
    if (referencer == nullptr) return true;
    for (const opf::meta_property* property : referencer->properties()) {
        if (diagrams::NBXDrawableDomainReferencer::drawableTypeFromDDRefProp(property->id()) == 0) continue;
        opf::object* named = NBXObject::referenceProp(run.root(), property->id());
        if (named != nullptr && !run.setReference(theme, property->id(), named)) return false;
    }
    return true;
}

bool physicalOrdersFollowLogical(upgrade_run& run) {
    constexpr std::uint32_t logical_order = 225;
    constexpr std::uint32_t sync_physical_order = 58;
    for (opf::object* owner : run.root()->children()) {
        const std::uint32_t owner_type = owner->type();
        if (owner_type != type::table && owner_type != type::view && owner_type != type::materialized_view) continue;
        if (!owner->has_property(logical_order) || !NBXObject::boolProp(owner, sync_physical_order, false) ||
            tables::NBXTableOrView::physicalAndLogicalOrderAreInSync(owner, false))
            continue;
        if (!tables::NBXTableOrView::syncPhysicalToLogicalOrder(owner)) {
            run.problem(owner, "its physical column order could not follow the logical one");
            return false;
        }
    }
    return true;
}

}  // namespace

bool cleanUpVeryOldModel(upgrade_run& run) {
    if (!removeStrayDefaultTemplates(run) || !columnsFollowTheirDatatypes(run) || !objectTypesWithoutSchema(run) ||
        !nameBuiltInSelectFromGraphics(run))
        return false;
    addXmlType(run);
    return oldScriptCategories(run, run.root());
}

bool addGraphicsThemes(upgrade_run& run) {
    constexpr std::uint32_t theme_of_diagram_template = 610;
    constexpr std::array<std::uint32_t, 2> dropped_option_values = {271, 273};
    opf::object* theme = addDefaultGraphicsTheme(run);
    if (theme == nullptr) {
        if (run.intact()) run.problem(run.root(), "its default graphics theme could not be made");
        return false;
    }
    if (new_model::createPrinterFriendlyTheme(run.model()) == nullptr || !run.intact()) {
        run.problem(run.root(), "its \"Printer Friendly\" graphics theme could not be made");
        return false;
    }
    if (NBXDatabase::isDatabaseObject(run.kind()) &&
        !new_model::applyDatabaseDefaults(run.model(), run.kind(), nullptr)) {
        run.problem(run.root(), "the defaults of its database could not be made");
        return false;
    }
    opf::object* diagram_template = NBXModel::defaultDomain(run.model(), type::diagram_template);
    if (diagram_template != nullptr && !run.setReference(diagram_template, theme_of_diagram_template, theme))
        return false;
    if (!themeTakesRootGraphics(run, theme) || !physicalOrdersFollowLogical(run)) return false;
    for (opf::object* option_set : rootChildren(run, type::schema_gen_option_set))
        for (const std::uint32_t property_id : dropped_option_values)
            if (!run.erase(option_set, property_id)) return false;
    return true;
}

}  // namespace nbx::upgrades
