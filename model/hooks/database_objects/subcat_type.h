#pragma once
// Subtype categories (326): a category owns the relation from its supertype,
// keeps the list of its subtype relations, goes when that list empties, and
// turns its subtypes into tables related by identifying relations when a
// logical model becomes physical.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Category (326).
class NBXSubcatType {
public:
    NBXSubcatType() = delete;

    static bool isSubcatType(std::uint32_t type);
    static bool isSubcatType(const opf::object* o);
    // The supertype table: the category's owner.
    static opf::object* parentTable(const opf::object* category);
    // The second pass of a database change, for a model leaving a logical or
    // conceptual design; false when a step is refused.
    [[nodiscard]] static bool onDatabaseChangedPass2(opf::object* category, std::uint32_t new_kind,
                                                     std::uint32_t old_kind);
    // The category's subtypes merged into the supertype and deleted
    // (subcat_transforms.cpp); false when a step is refused.
    [[nodiscard]] static bool rollUp(opf::object* category);
    // The supertype merged into each subtype and deleted.
    [[nodiscard]] static bool rollDown(opf::object* category);
    // Installed while a roll-up or roll-down runs: each child deep
    // inheritance copies from a template's child stands for that child in
    // the id maps of a running change of database kind (none: nothing).
    static void recordDeepInhCopy(opf::object* child, opf::object* owner, const opf::object* templateChild);

    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_prop_delete_vecprop;
};

class NBXSubcatType::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20530> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSubcatType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20531> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXSubcatType::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20532> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
