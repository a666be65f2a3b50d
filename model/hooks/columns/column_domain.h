#pragma once
// NBXColumnDomain: the product-specific behaviour of columns and column
// templates (7, 119 and 15, the column domains): which datatype-, identity-,
// computed-column- and storage-specific properties may carry a value for the
// model's database and the column's datatype, the built-in default column
// template, and the templates a column may inherit from.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Template (15).
class NBXColumnDomain {
public:
    NBXColumnDomain() = delete;

    static bool isColumnDomain(const opf::object* o);
    static bool isAutoIncrement(const opf::object* o);
    static bool isComputedColumn(const opf::object* o);
    // True only for a non-empty vector whose every object is computed.
    static bool isComputedColumn(const std::vector<opf::object*>& objects);
    static bool isRowChangeTimestamp(const opf::object* o);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    static bool canBeIdentity(const opf::object* o);
    static bool isCollatable(const opf::object* o);
    static bool canHaveBoundDefault(const opf::object* o);
    // The new built-in default column template: the database's default
    // datatype with length 20, the built-in marks, nullable, not generated.
    // Every value is tried; false when one of them was refused.
    [[nodiscard]] static bool initializeAsDefault(opf::object* template_object);
    // A default column template without a datatype (as files of an earlier
    // version hold it) takes the database's default datatype, so that a new
    // column is never left without one; false when the set was refused.
    [[nodiscard]] static bool restoreDefaultDatatype(opf::object* template_object);
    // Appends the objects the column or template may be made to inherit from.
    static void fillContainerWithColumnDomains(std::vector<opf::object*>& out, const opf::object* o);

    // The column's datatype, followed to its built-in type, takes its values
    // from a list (MySQL SET and ENUM); false for null.
    static bool requiresValidValues(const opf::object* o);
    // The answer of the first object; `mixed`, when given, is cleared and set
    // when an object answers otherwise (the look stops there).
    static bool requiresValidValues(const std::vector<opf::object*>& objects, bool* mixed);
    // The first column check constraint (47) of the column or template.
    static opf::object* firstColumnCheckConstraint(const opf::object* o);
    // The list of the first valid-values constraint among its column check
    // constraints that names one; null when none does.
    static opf::object* validValuesList(const opf::object* o);

    // --- computed columns ----------------------------------------------------
    // The first Computed Column Expression (185) child, or null.
    static opf::object* computedColumnExpression(const opf::object* o);
    // "Computed Value" as read: the expression's text when there is one.
    static std::string virtualComputedValue(const opf::object* o);

    // --- defaults -------------------------------------------------------------
    // The column's Default object: its first Default (206) child, or null.
    static opf::object* defaultConstraint(const opf::object* o);
    // A new Default under the column; null when refused.
    static opf::object* createDefaultConstraint(opf::object* o);
    [[nodiscard]] static bool setDefaultExpression(opf::object* o, const std::string& text);
    // "Default Expression" and "Computed Default Value" as read.
    static std::string defaultExpression(const opf::object* o);
    static std::string defaultValue(const opf::object* o);
    // "Computed Quote Default" as read (stored or inferred).
    static bool quoteDefaultValue(const opf::object* o);
    // The default (as written in DDL) is none of the column's valid values.
    static bool defaultIsNotValidValue(const opf::object* o);
    // A default outside the valid values, or a PostgreSQL column template of
    // a serial type, is incomplete; the reasons go to `reasons` when given.
    static bool checkComplete(const opf::object* o, std::string* reasons);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get_semantic;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
    class ns_pre_add_inherits_from;
};

class NBXColumnDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10303> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumnDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<10304> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 10305> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXColumnDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 10306> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 10307> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXColumnDomain::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 10308> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
