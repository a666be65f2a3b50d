#pragma once
// The datatype properties every datatype user carries (103): typed getters
// and setters, which of them the model's database offers, how they read and
// show through alias Types, and the PostgreSQL array dimensions kept in step
// with their bounds.

#include <cstdint>
#include <vector>

#include "hooks/database_objects/type_property_ids.h"
#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type User Properties (103), Sequence Template (181), Param (241) and Result Column (338).
class NBXTypeUserProperties {
public:
    NBXTypeUserProperties() = delete;

    // Typed tables and views: the Type (236 Datatype) the object is based on;
    // null when unset (the same answer as NBXTableOrViewDomain::ofType).
    static opf::object* type(const opf::object* o);
    // The datatype all the objects share; null when two differ or there are none.
    static opf::object* type(const std::vector<opf::object*>& objects);
    [[nodiscard]] static bool setType(opf::object* o, opf::object* type);
    static std::int64_t datatypeLength(const opf::object* o);
    [[nodiscard]] static bool setDatatypeLength(opf::object* o, std::int64_t length);
    static std::int32_t datatypePrecis(const opf::object* o);
    static std::int32_t datatypeScale(const opf::object* o);
    // The datatype, alias Types followed, is named "REF" (any letter case).
    static bool isRef(const opf::object* o);
    static opf::object* refType(const opf::object* o);
    // 0 SCOPE IS, 1 WITH ROWID, 2 REFERENCES; -1 when unset.
    static std::int16_t refConstraintType(const opf::object* o);
    [[nodiscard]] static bool setRefConstraintType(opf::object* o, std::int16_t value);
    static opf::object* refScopeTable(const opf::object* o);
    [[nodiscard]] static bool setRefScopeTable(opf::object* o, opf::object* table);
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Whether allowsPropToBeSet may refuse the property; it allows every
    // other. Asked of every property a column's rules decide.
    static constexpr bool decides(std::uint32_t property_id) {
        return property_id == type_prop::char_semantics || property_id == type_prop::for_data ||
               property_id == type_prop::compact || property_id == type_prop::logged;
    }
    // Oracle character semantics as the object shows it, through alias Types
    // and view or expression columns; false when no value is found.
    static bool charSemantics(const opf::object* o, bool& value);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get_semantic;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_insert_vecprop;
};

class NBXTypeUserProperties::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 18201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTypeUserProperties::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 18202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTypeUserProperties::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 18203> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTypeUserProperties::ns_post_prop_set_not_inheritable final : public mark_rules_hook<18204> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTypeUserProperties::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 18205> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXTypeUserProperties::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 18206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXTypeUserProperties::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 18207> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
