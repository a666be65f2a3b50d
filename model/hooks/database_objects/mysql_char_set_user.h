#pragma once
// Objects that carry a MySQL character set and collation (Character Set
// User 176): what they show when they hold none themselves, and the rules
// that keep a collation with its character set.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Character Set User (176).
class NBXMySQLCharSetUser {
public:
    NBXMySQLCharSetUser() = delete;

    // The effective Character Set (620), or null.
    static opf::object* charSet(const opf::object* o);
    // The object whose own value the object shows for the property: itself,
    // the nearest of its column, table, schema and model owners holding it, the
    // model object when none does; null when the walk leaves those kinds.
    static const opf::object* propertyOwner(const opf::object* o, std::uint32_t property_id);
    // The rule table's condition: a local collation only with the character set that holds it.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXMySQLCharSetUser::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19275> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXMySQLCharSetUser::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19276> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXMySQLCharSetUser::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19277> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXMySQLCharSetUser::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 19278> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXMySQLCharSetUser::ns_post_prop_set_not_inheritable final : public mark_rules_hook<19279> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
