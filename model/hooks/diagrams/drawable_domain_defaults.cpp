// The graphics templates a model starts with: the built-in templates of
// the default theme, those of the "Printer Friendly" theme, and the
// templates that only some databases have, which come and go with the
// model's database. Single refused settings are passed over: a template
// without one of them still draws.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/columns/domain.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_domain_referencer.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::diagrams {
namespace {

constexpr std::uint32_t drawable_domain_defaults_font_name = 105;
constexpr std::uint32_t font_size = 106;
constexpr std::uint32_t drawable_domain_defaults_font_color = 107;
constexpr std::uint32_t font_weight = 108;
constexpr std::uint32_t name_background_color = 113;
constexpr std::uint32_t drawable_domain_defaults_line_color = 212;
constexpr std::uint32_t line_width = 215;
constexpr std::uint32_t fill_color = 216;
constexpr std::uint32_t built_in = 471;
constexpr std::uint32_t name_background_is_solid = 476;
constexpr std::uint32_t name_background_blend_from = 477;
constexpr std::uint32_t name_background_blend_to = 478;
constexpr std::uint32_t fill_is_solid = 479;
constexpr std::uint32_t fill_blend_from = 480;
constexpr std::uint32_t fill_blend_to = 481;
constexpr std::uint32_t default_comment_width = 518;
constexpr std::uint32_t drawable_domain_defaults_default_for_object_types = 526;

constexpr std::int32_t white = 0xFFFFFF;
constexpr std::int32_t yellow = 0x84EFF4;
constexpr std::int32_t blue = 0xFF0000;  // 0x00BBGGRR

void set(opf::object* o, std::uint32_t id, const opf::abstract_property& value) { (void)o->set_property(id, value); }
void setLong(opf::object* o, std::uint32_t id, std::int32_t value) { set(o, id, opf::long_property(value)); }
void setInt(opf::object* o, std::uint32_t id, std::int32_t value) { set(o, id, opf::int_property(value)); }
void drawableDomainDefaultsSetBool(opf::object* o, std::uint32_t id, bool value) {
    set(o, id, opf::bool_property(value));
}
void setName(opf::object* o, const std::string& name) { set(o, opf::property_id::name, opf::string_property(name)); }
void setReference(opf::object* o, std::uint32_t id, opf::object* target) {
    if (o != nullptr) set(o, id, opf::reference_property(target));
}

opf::object* create(std::uint32_t type, opf::object* root) {
    return opf::framework::instance().create_object(type, root);
}

// A built-in template of the root, named.
opf::object* createBuiltIn(std::uint32_t type, opf::object* root, const std::string& name) {
    opf::object* t = create(type, root);
    if (t == nullptr) return nullptr;
    (void)columns::initializeBuiltinTemplate(t);  // each mark is tried on its own
    setName(t, name);
    return t;
}

// The template becomes the referencer's and the root's for its kind.
void setOn(opf::object* theme, opf::object* root, std::uint32_t property, opf::object* t) {
    setReference(theme, property, t);
    setReference(root, property, t);
}

void lineFont(opf::object* t) {
    set(t, drawable_domain_defaults_font_name, opf::string_property("Arial"));
    setInt(t, font_size, 9);
    setLong(t, drawable_domain_defaults_font_color, 0);
}

void boxLook(opf::object* t, std::int32_t name_colour, bool with_line_width_first) {
    setLong(t, drawable_domain_defaults_font_color, 0);
    setInt(t, font_size, 10);
    setInt(t, font_weight, 700);
    setLong(t, name_background_color, name_colour);
    if (with_line_width_first) setInt(t, line_width, 1);
    drawableDomainDefaultsSetBool(t, name_background_is_solid, false);
    setLong(t, name_background_blend_from, white);
    setLong(t, name_background_blend_to, name_colour);
    drawableDomainDefaultsSetBool(t, fill_is_solid, false);
    setLong(t, fill_color, yellow);
    setLong(t, fill_blend_from, white);
    setLong(t, fill_blend_to, yellow);
    setInt(t, default_comment_width, 200);
}

std::string defaultName(opf::model* m, std::uint32_t type) {
    const opf::meta_object* meta = m->meta_model().meta_object(type);
    const std::string display = meta != nullptr ? NBXModel::metaNameObj(m, type, 0) : std::string();
    return "Default " + display + " Graphics";
}

opf::object* childNamed(opf::object* root, std::uint32_t type, const std::string& name) {
    std::vector<opf::object*> found;
    opf::children_by_type(root, found, type);
    for (opf::object* o : found)
        if (opf::equals_no_case(opf::value_of<std::string>(*o, opf::property_id::name), name)) return o;
    return nullptr;
}

opf::object* printerTheme(opf::object* root) { return childNamed(root, meta_type::graphics_theme, "Printer Friendly"); }

bool admits(const opf::meta_filter* filter, opf::model* m, std::uint32_t type) {
    const opf::meta_object* meta = m->meta_model().meta_object(type);
    return meta != nullptr && (filter == nullptr || filter->evaluate(*meta));
}

// One kind of database-dependent template.
struct database_kind_template {
    std::uint32_t type;
    const char* default_name;
    const char* printer_name;
    std::uint32_t property;
    bool box;
    std::int32_t name_colour;
};

// The model's default template of the kind. The root's referencer property
// may name anything in a damaged or hand-edited file, even the root itself:
// only a template of the kind counts, so nothing else is ever deleted or
// given template values, and the kind gets a template of its own.
opf::object* existingDefault(opf::model* m, const database_kind_template& kind) {
    opf::object* named = NBXModel::defaultDomain(m, kind.type);
    if (named == nullptr || named->type() != kind.type || named->owner() != m->as_object()) return nullptr;
    return named;
}

opf::object* ensureDomain(opf::model* m, opf::object* theme, const opf::meta_filter* filter,
                          const database_kind_template& kind) {
    opf::object* root = m->as_object();
    opf::object* existing = existingDefault(m, kind);
    opf::object* printer = printerTheme(root);
    if (!admits(filter, m, kind.type)) {
        if (existing != nullptr) (void)opf::framework::instance().delete_object(existing);
        if (opf::object* friendly = childNamed(root, kind.type, kind.printer_name))
            (void)opf::framework::instance().delete_object(friendly);
        return nullptr;
    }
    if (existing == nullptr) {
        existing = createBuiltIn(kind.type, root, kind.default_name);
        if (existing != nullptr) {
            if (kind.box) {
                boxLook(existing, kind.name_colour, true);
            } else {
                lineFont(existing);
                setLong(existing, drawable_domain_defaults_line_color, blue);
            }
            drawableDomainDefaultsSetBool(existing, built_in, true);
            setOn(theme, root, kind.property, existing);
        }
    }
    if (printer != nullptr && childNamed(root, kind.type, kind.printer_name) == nullptr) {
        if (opf::object* friendly = create(kind.type, root)) {
            setName(friendly, kind.printer_name);
            setLong(friendly, drawable_domain_defaults_font_color, 0);
            if (kind.box) {
                setLong(friendly, name_background_color, white);
                drawableDomainDefaultsSetBool(friendly, name_background_is_solid, true);
                drawableDomainDefaultsSetBool(friendly, fill_is_solid, true);
                setLong(friendly, fill_color, white);
            } else {
                setLong(friendly, drawable_domain_defaults_line_color, 0);
            }
            setReference(printer, kind.property, friendly);
        }
    }
    return existing;
}

}  // namespace

void NBXDrawableDomain::addDefaultForTypes(opf::object* t, std::uint32_t owner_type) {
    if (t == nullptr || t->model() == nullptr || objectTypeIsNotDrawnOnDiagram(owner_type)) return;
    const opf::meta_object* owner_meta = t->model()->meta_model().meta_object(owner_type);
    if (owner_meta == nullptr) return;
    for (const opf::meta_composition* composition : owner_meta->all_compositions()) {
        const std::uint32_t child = composition->id();
        if (objectTypeIsNotDrawnOnDiagram(child)) continue;
        if (NBXDrawableDomainReferencer::drawableTypeToDDRefPropType(child, nullptr) != 0) continue;
        if (childDrawableDomainIsDefaultForType(t, child)) continue;
        (void)t->append_vecprop_element(drawable_domain_defaults_default_for_object_types,
                                        opf::int_property(static_cast<std::int32_t>(child)));
    }
}

opf::object* NBXDrawableDomain::addInheritsRelationDrawableDomain(opf::object* owner, opf::object* referencer) {
    opf::object* t =
        createBuiltIn(meta_type::inherits_relation_graphics_template, owner, "Default Inherits Relation Graphics");
    if (t == nullptr) return nullptr;
    lineFont(t);
    drawableDomainDefaultsSetBool(t, built_in, true);
    setOn(referencer, owner, 1230, t);
    return t;
}

opf::object* NBXDrawableDomain::addNoteDefaultDomain(opf::object* owner, opf::object* referencer) {
    opf::object* t = createBuiltIn(meta_type::diagram_note_template, owner, "Default Diagram Note Graphics");
    if (t == nullptr) return nullptr;
    setInt(t, line_width, 1);
    setLong(t, drawable_domain_defaults_line_color, 0);
    drawableDomainDefaultsSetBool(t, built_in, true);
    setOn(referencer, owner, 1107, t);
    return t;
}

void NBXDrawableDomain::createDefaultDomains(opf::model* m, opf::object* theme) {
    if (m == nullptr) return;
    opf::object* root = m->as_object();
    if (opf::object* t = createBuiltIn(meta_type::table_graphics_template, root, defaultName(m, meta_type::table))) {
        boxLook(t, 0xCE632D, false);
        setInt(t, line_width, 1);
        drawableDomainDefaultsSetBool(t, built_in, true);
        setOn(theme, root, 347, t);
    }
    if (opf::object* t = createBuiltIn(meta_type::relation_graphics_template, root, "Default Relation Graphics")) {
        lineFont(t);
        drawableDomainDefaultsSetBool(t, built_in, true);
        setOn(theme, root, 349, t);
    }
    (void)addInheritsRelationDrawableDomain(root, theme);
    if (opf::object* t = createBuiltIn(meta_type::column_graphics_template, root, defaultName(m, meta_type::column))) {
        lineFont(t);
        drawableDomainDefaultsSetBool(t, built_in, true);
        setOn(theme, root, 351, t);
    }
    (void)addNoteDefaultDomain(root, theme);
    if (opf::object* t = createBuiltIn(meta_type::child_graphics_template, root, "Default Child Graphics")) {
        lineFont(t);
        drawableDomainDefaultsSetBool(t, built_in, true);
        for (const std::uint32_t owner : {meta_type::table, meta_type::view, meta_type::materialized_view})
            addDefaultForTypes(t, owner);
        setOn(theme, root, 527, t);
    }
    if (opf::object* t = createBuiltIn(meta_type::object_graphics_template, root, "Default Object Graphics")) {
        setLong(t, drawable_domain_defaults_font_color, 0);
        setInt(t, font_size, 10);
        setInt(t, font_weight, 700);
        setLong(t, fill_color, yellow);
        setInt(t, line_width, 1);
        setLong(t, name_background_color, 0x03FA77);
        drawableDomainDefaultsSetBool(t, name_background_is_solid, false);
        setLong(t, name_background_blend_from, 0xF0FFFF);
        setLong(t, name_background_blend_to, 0xF3CE2D);
        drawableDomainDefaultsSetBool(t, fill_is_solid, false);
        setLong(t, fill_blend_from, white);
        setLong(t, fill_blend_to, 0x04EFF4);
        drawableDomainDefaultsSetBool(t, built_in, true);
        addDefaultForTypes(t, opf::meta_type::model);
        setOn(theme, root, 1161, t);
    }
}

void NBXDrawableDomain::createPrinterFriendlyDomains(opf::model* m, opf::object* printer_theme) {
    if (m == nullptr) return;
    opf::object* root = m->as_object();
    struct friendly {
        std::uint32_t type;
        const char* name;
        std::uint32_t property;
        enum { box_table, box_view, line, text } look;
    };
    constexpr friendly templates[] = {
        {meta_type::table_graphics_template, "Printer Friendly Table Graphics", 347, friendly::box_table},
        {meta_type::view_graphics_template, "Printer Friendly View Graphics", 348, friendly::box_view},
        {meta_type::relation_graphics_template, "Printer Friendly Relation Graphics", 349, friendly::line},
        {meta_type::view_relation_graphics_template, "Printer Friendly View Relation Graphics", 375, friendly::line},
        {meta_type::select_from_graphics_template, "Printer Friendly Select From Graphics", 350, friendly::line},
        {meta_type::column_graphics_template, "Printer Friendly Column Graphics", 351, friendly::text},
        {meta_type::view_column_graphics_template, "Printer Friendly View Column Graphics", 352, friendly::text},
        {meta_type::child_graphics_template, "Printer Friendly Child Graphics", 527, friendly::text},
        {meta_type::object_graphics_template, "Printer Friendly Object Graphics", 1161, friendly::text},
    };
    for (const friendly& f : templates) {
        opf::object* t = create(f.type, root);
        if (t == nullptr) continue;
        setName(t, f.name);
        setLong(t, drawable_domain_defaults_font_color, 0);
        switch (f.look) {
        case friendly::box_table:
            setLong(t, name_background_color, white);
            drawableDomainDefaultsSetBool(t, name_background_is_solid, true);
            setLong(t, fill_color, white);
            drawableDomainDefaultsSetBool(t, fill_is_solid, true);
            break;
        case friendly::box_view:
            setLong(t, fill_color, white);
            setLong(t, name_background_color, white);
            drawableDomainDefaultsSetBool(t, name_background_is_solid, true);
            drawableDomainDefaultsSetBool(t, fill_is_solid, true);
            break;
        case friendly::line: setLong(t, drawable_domain_defaults_line_color, 0); break;
        case friendly::text: break;
        }
        setReference(printer_theme, f.property, t);
    }
}

void NBXDrawableDomain::ensureDatabaseDomains(opf::model* m, opf::object* theme, const opf::meta_filter* filter) {
    if (m == nullptr) return;
    constexpr database_kind_template kinds[] = {
        {meta_type::mview_graphics_template, "Default MView Graphics", "Printer Friendly MView Graphics", 341, true,
         0xE30A77},
        {meta_type::ref_relation_graphics_template, "Default REF Relation Graphics",
         "Printer Friendly REF Relation Graphics", 376, false, 0},
        {meta_type::mview_column_graphics_template, "Default MView Column Graphics",
         "Printer Friendly MView Column Graphics", 238, false, 0},
        {meta_type::select_from_graphics_template, "Default Select From Graphics",
         "Printer Friendly Select From Graphics", 350, false, 0},
        {meta_type::view_relation_graphics_template, "Default View Relation Graphics",
         "Printer Friendly View Relation Graphics", 375, false, 0},
        {meta_type::view_column_graphics_template, "Default View Column Graphics",
         "Printer Friendly View Column Graphics", 352, false, 0},
        {meta_type::view_graphics_template, "Default View Graphics", "Printer Friendly View Graphics", 348, true,
         yellow},
    };
    for (const database_kind_template& kind : kinds) {
        opf::object* t = ensureDomain(m, theme, filter, kind);
        if (t == nullptr) continue;
        // These follow the kind every time, also on templates that existed.
        switch (kind.type) {
        case meta_type::mview_column_graphics_template:
        case meta_type::view_column_graphics_template:
            if (t->has_local_property(drawable_domain_defaults_line_color))
                (void)t->delete_property(drawable_domain_defaults_line_color);
            break;
        case meta_type::select_from_graphics_template: setLong(t, drawable_domain_defaults_line_color, 0x0000FF); break;
        case meta_type::view_relation_graphics_template:
            setLong(t, drawable_domain_defaults_line_color, 0x00FF00);
            break;
        case meta_type::view_graphics_template:
            setLong(t, fill_color, yellow);
            setLong(t, name_background_color, 0xE3FA77);
            setLong(t, name_background_blend_to, 0x03CE2D);
            setLong(t, fill_blend_to, yellow);
            break;
        default: break;
        }
    }
}

bool NBXDrawableDomain::updateDefaultDomainName(opf::object* o) {
    if (o == nullptr || o->model() == nullptr) return true;
    const std::uint32_t t = o->type();
    if (t != meta_type::table_graphics_template && t != meta_type::column_graphics_template) return true;
    if (NBXModel::defaultDomain(o->model(), t) != o) return true;
    setName(o, defaultName(o->model(), t == meta_type::table_graphics_template ? meta_type::table : meta_type::column));
    return true;
}

}  // namespace nbx::diagrams
