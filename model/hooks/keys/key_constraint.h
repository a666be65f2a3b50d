#pragma once
// NBXKeyConstraint: a primary or unique key of a table-like object, an
// ordered list of the owner's columns (312). In a physical model every key is
// implemented by an index it creates and keeps in step with its columns
// (308 <-> 313 on the index). The static functions read and edit keys; the
// hook classes keep the key, its index, its columns and its table in step.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Key Constraint (65).
class NBXKeyConstraint {
public:
    NBXKeyConstraint() = delete;

    enum TYPE : std::int16_t { Unique = 0, Primary = 1 };
    static constexpr std::uint32_t not_found = 0xFFFFFFFFu;

    static bool isKeyConstraint(const opf::object* o);
    // 308, or null.
    static opf::object* index(const opf::object* key);
    // 311; Unique when absent.
    static TYPE type(const opf::object* key);
    [[nodiscard]] static bool setType(opf::object* key, TYPE type);
    // The column's place in 312; not_found when absent.
    static std::uint32_t columnPosition(const opf::object* key, const opf::object* column);
    static bool usesColumn(const opf::object* key, const opf::object* column);
    // Appends the column to 312 unless it is already there.
    [[nodiscard]] static bool addColumn(opf::object* key, opf::object* column);
    // Takes the column out of 312, marking it 430 while it leaves.
    [[nodiscard]] static bool removeColumn(opf::object* key, opf::object* column);
    // False for a primary-key column that arrived through an identifying
    // relation while its parent column is not itself leaving the parent key.
    static bool canRemoveColumn(const opf::object* key, const opf::object* column);
    static void columns(const opf::object* key, std::vector<opf::object*>& out);
    static opf::object* columnAtPosition(const opf::object* key, std::uint32_t position);
    [[nodiscard]] static bool changeColumnPosition(opf::object* key, const opf::object* column, std::uint32_t position);
    [[nodiscard]] static bool moveColumnUp(opf::object* key, const opf::object* column);
    [[nodiscard]] static bool moveColumnDown(opf::object* key, const opf::object* column);
    static bool hasSameColumnsAsIndex(const opf::object* key, const opf::object* index);
    static bool hasSameMemberOrderAsIndex(const opf::object* key, const opf::object* index);
    [[nodiscard]] static bool setIndex(opf::object* key, opf::object* index);
    // The relations (12) whose parent is the key's owner and whose parent key
    // is this key, in their order.
    static void childRelations(const opf::object* key, std::vector<opf::object*>& out);

    // The completeness check of a key: it needs at least one column.
    static bool keyConstraintComplete(const opf::object* key, std::string* reasons);
    // The key's step of a database change: MySQL names a primary key
    // "PRIMARY"; leaving a logical kind creates the missing key index.
    [[nodiscard]] static bool onKeyDatabaseChanged(opf::object* key, std::uint32_t new_kind, std::uint32_t old_kind);

    class ns_obj_create;
    class ns_obj_pre_delete;
    class ns_post_prop_change_vecprop_elem_order;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_insert_vecprop;
    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_update;
    class ns_post_prop_get;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_pre_replace_inherits_from;
    class ns_pre_cancel_inherits_from;
    class ns_post_prop_delete_vecprop;
};

class NBXKeyConstraint::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12101> {
public:
    bool do_it(opf::object* o) override;
};

class NBXKeyConstraint::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 12102> {
public:
    bool do_it(opf::object* o) override;
};

class NBXKeyConstraint::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 12103> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 12105> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12106> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXKeyConstraint::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 12107> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_pre_prop_delete_vecprop final
    : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 12108> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXKeyConstraint::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 12109> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXKeyConstraint::ns_validate final : public domain_hook<opf::validate_semantic, 12110> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXKeyConstraint::ns_update final : public domain_hook<opf::update_semantic, 12111> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXKeyConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12112> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXKeyConstraint::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 12113> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXKeyConstraint::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 12114> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXKeyConstraint::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 12115> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXKeyConstraint::ns_pre_cancel_inherits_from final
    : public domain_hook<opf::pre_cancel_inherits_from_semantic, 12116> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXKeyConstraint::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 12117> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::keys
