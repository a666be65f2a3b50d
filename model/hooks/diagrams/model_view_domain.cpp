#include "hooks/diagrams/model_view_domain.h"

#include <array>
#include <memory>

#include "hooks/columns/domain.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::diagrams {
namespace {

namespace type = meta_type;

const NBXPropertyDependency::rule_table& model_view_domain_rules() {
    return tables::dependencyRules(tables::table_owner::model_view_domain);
}

// Settings read here or given defaults.
constexpr std::uint32_t background_color = 3;
constexpr std::uint32_t display_table_type = 79;
constexpr std::uint32_t display_table_owner = 80;
constexpr std::uint32_t display_table_shadow = 81;
constexpr std::uint32_t display_column_datatype = 82;
constexpr std::uint32_t display_column_null_option = 84;
constexpr std::uint32_t display_table_icon = 85;
constexpr std::uint32_t display_rel_parent_to_child_phrase = 86;
constexpr std::uint32_t display_rel_cardinality = 88;
constexpr std::uint32_t display_rel_child_to_parent_phrase = 89;
constexpr std::uint32_t canvas_size = 156;
constexpr std::uint32_t table_categories = 159;
constexpr std::uint32_t display_category_headers = 162;
constexpr std::uint32_t display_columns_option = 201;
constexpr std::uint32_t display_category_icon = 207;
constexpr std::uint32_t display_child_icon = 208;
constexpr std::uint32_t display_category_labels = 209;
constexpr std::uint32_t display_3d = 467;
constexpr std::uint32_t draw_name_background = 468;
constexpr std::uint32_t category_fill_is_solid = 482;
constexpr std::uint32_t category_fill_color = 483;
constexpr std::uint32_t category_blend_from_color = 484;
constexpr std::uint32_t category_blend_to_color = 485;
constexpr std::uint32_t category_font_name = 486;
constexpr std::uint32_t category_font_size = 487;
constexpr std::uint32_t category_font_color = 488;
constexpr std::uint32_t display_view_columns_option = 496;
constexpr std::uint32_t display_mview_columns_option = 497;
constexpr std::uint32_t display_view_categories = 498;
constexpr std::uint32_t display_mview_categories = 499;
constexpr std::uint32_t expand_icon_fill_is_solid = 508;
constexpr std::uint32_t expand_icon_fill_color = 509;
constexpr std::uint32_t expand_icon_blend_from_color = 510;
constexpr std::uint32_t expand_icon_blend_to_color = 511;
constexpr std::uint32_t show_table_expand_icon = 512;
constexpr std::uint32_t show_category_expand_icon = 513;
constexpr std::uint32_t display_column_key_icon = 582;
constexpr std::uint32_t graphics_theme = 610;
constexpr std::uint32_t print_scale = 619;
constexpr std::uint32_t model_view_domain_rollover_border_color = 1030;
constexpr std::uint32_t model_view_domain_rollover_fill_color = 1031;
constexpr std::uint32_t width_3d = 1037;
constexpr std::uint32_t display_table_grid_lines = 1159;
constexpr std::uint32_t display_inherits_relations = 1229;
constexpr std::uint32_t schema_type = 9;
constexpr std::uint32_t view_column_type = 63;
constexpr std::uint32_t mview_column_type = 119;

enum class table_kind { none, tables, views, mviews };

table_kind kindOf(std::uint32_t table_type) {
    switch (table_type) {
    case type::table:
    case type::internal_table: return table_kind::tables;
    case type::view:
    case type::internal_view: return table_kind::views;
    case type::materialized_view: return table_kind::mviews;
    default: return table_kind::none;
    }
}

// One setting's property for tables, views and materialized views.
struct setting {
    std::uint32_t tables;
    std::uint32_t views;
    std::uint32_t mviews;
};

constexpr setting category_list{table_categories, display_view_categories, display_mview_categories};
constexpr setting column_datatype{display_column_datatype, 501, 505};
constexpr setting column_datatype_or_template{102, 132, 133};
constexpr setting column_template{83, 500, 504};
constexpr setting column_null_option{display_column_null_option, 502, 506};
constexpr setting key_designator{547, 503, 507};
constexpr setting key_icon{display_column_key_icon, 584, 583};
constexpr setting columns_option{display_columns_option, display_view_columns_option, display_mview_columns_option};

constexpr std::array<setting, 8> settings{category_list,   column_datatype,    column_datatype_or_template,
                                          column_template, column_null_option, key_designator,
                                          key_icon,        columns_option};

std::uint32_t propertyFor(const setting& s, std::uint32_t table_type) {
    switch (kindOf(table_type)) {
    case table_kind::tables: return s.tables;
    case table_kind::views: return s.views;
    case table_kind::mviews: return s.mviews;
    case table_kind::none: break;
    }
    return 0;
}

// Each setting of the initialisers is tried on its own: a refused one does
// not stop the others.
void modelViewDomainSet(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
    (void)o->set_property(property_id, value);
}

void modelViewDomainSetBool(opf::object* o, std::uint32_t property_id, bool value) {
    modelViewDomainSet(o, property_id, opf::bool_property(value));
}

void modelViewDomainSetLong(opf::object* o, std::uint32_t property_id, std::int32_t value) {
    modelViewDomainSet(o, property_id, opf::long_property(value));
}

void appendType(opf::object* o, std::uint32_t property_id, std::uint32_t type_id) {
    (void)o->append_vecprop_element(property_id, opf::uint_property(type_id));
}

}  // namespace

bool NBXModelViewDomain::isModelViewDomain(const opf::object* o) {
    return o != nullptr && (o->type() == type::diagram || o->type() == type::diagram_template);
}

std::uint32_t NBXModelViewDomain::categoryDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(category_list, t);
}

std::uint32_t NBXModelViewDomain::columnDatatypeDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(column_datatype, t);
}

std::uint32_t NBXModelViewDomain::columnDatatypeOrDomainDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(column_datatype_or_template, t);
}

std::uint32_t NBXModelViewDomain::columnDomainDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(column_template, t);
}

std::uint32_t NBXModelViewDomain::columnNullOptionDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(column_null_option, t);
}

std::uint32_t NBXModelViewDomain::columnKeyDesigDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(key_designator, t);
}

std::uint32_t NBXModelViewDomain::columnKeyIconDisplayPropFromTableType(std::uint32_t t) {
    return propertyFor(key_icon, t);
}

std::uint32_t NBXModelViewDomain::tableTypeFromDisplayProp(std::uint32_t property_id) {
    for (const setting& s : settings) {
        if (s.tables == property_id) return type::table;
        if (s.views == property_id) return type::view;
        if (s.mviews == property_id) return type::materialized_view;
    }
    return 0;
}

std::uint32_t NBXModelViewDomain::categoryPosition(const opf::object* o, std::uint32_t table_type,
                                                   std::uint32_t child_type) {
    constexpr std::uint32_t none = static_cast<std::uint32_t>(-1);
    const std::uint32_t property_id = categoryDisplayPropFromTableType(table_type);
    if (o == nullptr || property_id == 0) return none;
    const opf::value_ref value = o->read_property(property_id);
    const auto* list = value.as_vector();
    if (list == nullptr) return none;
    std::uint32_t position = 0;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* id = dynamic_cast<const opf::uint_property*>(element);
        if (id != nullptr && id->value() == child_type) return position;
        ++position;
    }
    return none;
}

bool NBXModelViewDomain::displaysCategory(const opf::object* owner, std::uint32_t table_type,
                                          std::uint32_t child_type) {
    const opf::object* table_entry = NBXDisplayedTypeOwner::displayedType(owner, table_type);
    return table_entry != nullptr && NBXDisplayedTypeOwner::displayedType(table_entry, child_type) != nullptr;
}

opf::object* NBXModelViewDomain::theme(const opf::object* o) {
    return o != nullptr ? opf::value_of<opf::object*>(*o, graphics_theme, nullptr) : nullptr;
}

NBXModel::NOTATION NBXModelViewDomain::notation(const opf::object* o) {
    if (o == nullptr || o->model() == nullptr) return NBXModel::IDEF1X;
    return NBXModel::notation(o->model()->as_object());
}

bool NBXModelViewDomain::initializeDefaultTemplate(opf::object* t) {
    if (t == nullptr) return true;
    (void)columns::initializeBuiltinTemplate(t);  // each mark is tried on its own
    modelViewDomainSet(t, canvas_size, point_property(OPFPoint{10000, 10000}));
    modelViewDomainSetBool(t, display_column_datatype, true);
    modelViewDomainSetBool(t, display_column_null_option, true);
    modelViewDomainSetLong(t, background_color, 16777215);
    modelViewDomainSetBool(t, display_3d, true);
    modelViewDomainSetBool(t, draw_name_background, true);
    modelViewDomainSetBool(t, display_category_headers, true);
    modelViewDomainSetBool(t, display_table_shadow, true);
    modelViewDomainSetBool(t, display_table_icon, true);
    modelViewDomainSetBool(t, display_child_icon, false);
    modelViewDomainSetBool(t, display_category_icon, true);
    modelViewDomainSetBool(t, display_category_labels, true);
    modelViewDomainSetBool(t, display_table_grid_lines, true);
    modelViewDomainSetBool(t, category_fill_is_solid, false);
    modelViewDomainSetLong(t, category_fill_color, 13158600);
    modelViewDomainSetLong(t, category_blend_from_color, 16777215);
    modelViewDomainSetLong(t, category_blend_to_color, 13158600);
    modelViewDomainSet(t, category_font_name, opf::string_property("Arial"));
    modelViewDomainSet(t, category_font_size, opf::int_property(9));
    modelViewDomainSetLong(t, category_font_color, 0);
    appendType(t, table_categories, type::column);
    appendType(t, display_view_categories, view_column_type);
    appendType(t, display_mview_categories, mview_column_type);
    modelViewDomainSet(t, display_columns_option, opf::short_property(PkNonPkOrder));
    modelViewDomainSet(t, display_view_columns_option, opf::short_property(GenerationOrder));
    modelViewDomainSet(t, display_mview_columns_option, opf::short_property(GenerationOrder));
    modelViewDomainSetBool(t, expand_icon_fill_is_solid, false);
    modelViewDomainSetLong(t, expand_icon_fill_color, 13158600);
    modelViewDomainSetLong(t, expand_icon_blend_from_color, 16777215);
    modelViewDomainSetLong(t, expand_icon_blend_to_color, 3684408);
    modelViewDomainSetBool(t, show_table_expand_icon, true);
    modelViewDomainSetBool(t, display_rel_cardinality, true);
    modelViewDomainSetBool(t, display_rel_parent_to_child_phrase, true);
    modelViewDomainSetBool(t, display_rel_child_to_parent_phrase, true);
    modelViewDomainSetBool(t, display_column_key_icon, true);
    return true;
}

bool NBXModelViewDomain::initializePrinterFriendly(opf::object* t) {
    if (t == nullptr) return true;
    modelViewDomainSet(t, opf::property_id::name, opf::string_property("Printer Friendly"));
    modelViewDomainSetLong(t, background_color, 16777215);
    modelViewDomainSetBool(t, category_fill_is_solid, true);
    modelViewDomainSetLong(t, category_fill_color, 16777215);
    modelViewDomainSetBool(t, expand_icon_fill_is_solid, true);
    modelViewDomainSetLong(t, expand_icon_fill_color, 0);
    for (const std::uint32_t off :
         {display_3d, display_category_headers, display_table_shadow, display_table_icon, display_child_icon,
          display_category_icon, show_table_expand_icon, show_category_expand_icon, display_column_key_icon})
        modelViewDomainSetBool(t, off, false);
    return true;
}

// --- hooks -----------------------------------------------------------------

bool NBXModelViewDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                 const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                 opf::object*) {
    return model_view_domain_rules().apply_rules(o, property_id);
}

bool NBXModelViewDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                    opf::object*) {
    return model_view_domain_rules().apply_rules(o, property_id);
}

bool NBXModelViewDomain::ns_pre_replace_inherits_from::do_it(opf::object* o, opf::object* new_parent, opf::object*) {
    return model_view_domain_rules().check_rules(o, new_parent);
}

bool NBXModelViewDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                                 const opf::shared_value&, bool, opf::object*) {
    return model_view_domain_rules().apply_rules(o, property_id);
}

bool NBXModelViewDomain::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    if (value_found) return false;
    switch (property_id) {
    case display_table_type:
    case display_table_owner:
    case print_scale:
    case model_view_domain_rollover_border_color:
    case model_view_domain_rollover_fill_color:
    case width_3d:
    case display_inherits_relations: return true;
    default: return false;
    }
}

// A setting the template neither holds nor inherits reads its computed default.
bool NBXModelViewDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (value != nullptr) return true;
    switch (property_id) {
    case display_table_type: value = std::make_unique<opf::short_property>(0); break;
    case display_table_owner:
        value = std::make_unique<opf::bool_property>(NBXModel::usesObjectType(o->model(), schema_type));
        break;
    case print_scale: value = std::make_unique<opf::double_property>(1.0); break;
    case model_view_domain_rollover_border_color: value = std::make_unique<opf::long_property>(16711680); break;
    case model_view_domain_rollover_fill_color: value = std::make_unique<opf::long_property>(16117212); break;
    case width_3d: value = std::make_unique<opf::short_property>(4); break;
    case display_inherits_relations: value = std::make_unique<opf::bool_property>(true); break;
    default: break;
    }
    return true;
}

}  // namespace nbx::diagrams
