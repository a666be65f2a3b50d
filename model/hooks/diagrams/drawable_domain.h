#pragma once
// NBXDrawableDomain: the graphics templates that drawables take their look
// from: type tests and mappings over template and drawable types. Its hooks
// make a child or object template the one default for an object type, and
// hand the objects that inherit from a template going away to its parent or
// to the model's default template.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/drawables.h"

namespace opf {
class meta_filter;
class model;
}  // namespace opf

namespace nbx::diagrams {

// Hooks of Child Graphics Template (143), Object Graphics Template (267) and Graphics Template (125);
// their type tests are public (nbx/drawables.h).
class NBXDrawableDomain : public NBXDrawableDomainTypes {
public:
    NBXDrawableDomain() = delete;

    class ns_update;
    class ns_post_prop_insert_vecprop;

    // The template type of a drawable or template type; 0 for any other.
    static std::uint32_t domainType(std::uint32_t type);
    // Relation-like: 144 to 151, 257, 303, 304, 323.
    static bool isRelationBase(std::uint32_t type);
    static bool isRelationBase(const opf::object* o);
    // Table-like: 126, 127, 130, 131, 134, 135, 266.
    static bool isTableBase(std::uint32_t type);
    static bool isTableBase(const opf::object* o);
    // Column rows: 128, 129, 132, 133, 136, 137.
    static bool isColumnBase(std::uint32_t type);
    static bool isColumnBase(const opf::object* o);
    // The drawable type of the box a column row sits in.
    static std::uint32_t columnParentType(std::uint32_t type);
    static bool containsDrawableDomains(const std::vector<opf::object*>& objects);
    // A copy without the drawables, and with `templates_too` without the
    // templates as well.
    static std::vector<opf::object*> removeDrawables(const std::vector<opf::object*>& objects, bool templates_too);
    // The first template or drawable of the list, or its end.
    static std::vector<opf::object*>::const_iterator findDrawableDomain(const std::vector<opf::object*>& objects);

    // --- settings -----------------------------------------------------------
    enum FOR_WHAT { OwnText = 0, Comment = 1, Property = 2, Label = 3 };
    static std::int16_t fkFontColorOption(const opf::object* o);
    static std::int16_t pkFontColorOption(const opf::object* o);
    static std::int32_t defaultCommentWidth(const opf::object* o);
    // The colour property of a text's font family.
    static void colorType(FOR_WHAT target, std::uint32_t& colour);
    // The family's property for a generic font property (105 to 111).
    static std::uint32_t fontPropType(FOR_WHAT target, std::uint32_t generic);
    static void fontPropTypes(FOR_WHAT target, std::uint32_t& name, std::uint32_t& size, std::uint32_t& weight,
                              std::uint32_t& italic, std::uint32_t& underline, std::uint32_t& strikeout);
    static bool propertyTypeCanBeDisplayedOnDiagram(std::uint32_t property_id);
    static bool objectTypeIsNotDrawnOnDiagram(std::uint32_t type);

    // --- the default lists of child and object templates ----------------------
    // Position of the object type in the template's "Default For Object
    // Types"; -1 (all bits set) when absent.
    static std::uint32_t childDrawableDomainDefaultForTypePosition(const opf::object* template_object,
                                                                   std::uint32_t type);
    static bool childDrawableDomainIsDefaultForType(const opf::object* template_object, std::uint32_t type);
    // Lists in the template every child type of the owner type that has no
    // template kind of its own.
    static void addDefaultForTypes(opf::object* template_object, std::uint32_t owner_type);

    // --- the templates of a model ----------------------------------------------
    static void createDefaultDomains(opf::model* m, opf::object* theme);
    static void createPrinterFriendlyDomains(opf::model* m, opf::object* printer_theme);
    // The templates that only some databases have come and go with the
    // database's meta filter.
    static void ensureDatabaseDomains(opf::model* m, opf::object* theme, const opf::meta_filter* filter);
    static bool updateDefaultDomainName(opf::object* o);
    static opf::object* addInheritsRelationDrawableDomain(opf::object* owner, opf::object* referencer);
    static opf::object* addNoteDefaultDomain(opf::object* owner, opf::object* referencer);
};

class NBXDrawableDomain::ns_update final : public domain_hook<opf::update_semantic, 10851> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDrawableDomain::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 10852> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

}  // namespace nbx::diagrams
