#pragma once
// NBXModelViewDomain: the display settings of diagram templates and of the
// diagrams that inherit them: which property holds a setting for each table
// kind, the order of a symbol's category bands, the theme and notation in
// force, the computed defaults and the dependency rules between settings,
// and the values a new model's built-in and "Printer Friendly" templates get.

#include <cstdint>

#include "hooks/domain_hook.h"
#include "nbx/model.h"

namespace nbx::diagrams {

// Hooks of Diagram Template (124).
class NBXModelViewDomain {
public:
    NBXModelViewDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;

    enum DISPLAY_COLUMNS_ORDER : std::int16_t { PkNonPkOrder = 0, GenerationOrder = 1 };

    // Types 5 Diagram and 124 Diagram Template.
    static bool isModelViewDomain(const opf::object* o);

    // The display property of a setting for a table kind (6 or 245 tables,
    // 14 or 246 views, 75 materialized views); 0 for any other kind.
    static std::uint32_t categoryDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnDatatypeDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnDatatypeOrDomainDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnDomainDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnNullOptionDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnKeyDesigDisplayPropFromTableType(std::uint32_t table_type);
    static std::uint32_t columnKeyIconDisplayPropFromTableType(std::uint32_t table_type);
    // The table kind (6, 14 or 75) whose setting the property is; 0 for none.
    static std::uint32_t tableTypeFromDisplayProp(std::uint32_t property_id);

    // The band of the child type in the kind's category list; -1 (all bits
    // set) when the list is missing or lacks the type.
    static std::uint32_t categoryPosition(const opf::object* diagram_or_template, std::uint32_t table_type,
                                          std::uint32_t child_type);
    // The perspective shows the child type inside symbols of the table kind.
    static bool displaysCategory(const opf::object* displayed_type_owner, std::uint32_t table_type,
                                 std::uint32_t child_type);
    static opf::object* theme(const opf::object* diagram_or_template);
    static NBXModel::NOTATION notation(const opf::object* o);

    // The settings of a new model's built-in diagram template and of its
    // "Printer Friendly" theme's diagram template. Refused single settings
    // are passed over; the answer is true.
    static bool initializeDefaultTemplate(opf::object* diagram_template);
    static bool initializePrinterFriendly(opf::object* diagram_template);
};

class NBXModelViewDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12651> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelViewDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 12652> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXModelViewDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 12653> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXModelViewDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<12654> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXModelViewDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12655> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
