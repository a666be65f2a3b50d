#pragma once
// Type implementors (104): tables, views, materialized views and their
// columns whose datatype is a user-defined Type. They get one inherited child
// per attribute of an object Type (supertypes first) or a nested table for a
// table Type, and follow the Type's later changes.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type Implementor (104).
class NBXTypeImplementor {
public:
    NBXTypeImplementor() = delete;

    static bool isTypeImplementor(const opf::object* o);
    // The nested table that stores a table-typed column (367); null when none.
    static opf::object* nestedTable(const opf::object* o);
    static std::string inheritsFromDisplayName(const opf::object* o);
    // After the implemented Type changed from `old_type` to `new_type`.
    [[nodiscard]] static bool changeImplementedType(opf::object* old_type, opf::object* implementor,
                                                    opf::object* new_type);
    // The Type, its supertypes first, and the aliases on the way.
    [[nodiscard]] static bool implementTypeChain(opf::object* implementor, opf::object* type);
    [[nodiscard]] static bool implementType(opf::object* implementor, opf::object* type);
    // Deletes the children that came from the Type; keeps constraints, LOB
    // storages, defaults, key indexes and what deep inheritance made.
    [[nodiscard]] static bool removeTypeChildren(opf::object* implementor);
    [[nodiscard]] static bool stopImplementingType(opf::object* implementor, opf::object* type);
    // The implementor's child that inherits from the source; null on failure.
    static opf::object* createInheritedChild(opf::object* implementor, opf::object* source);
    // Types the nested table by the element Type; false when an edit is refused.
    [[nodiscard]] static bool setNestedTableType(opf::object* nested, opf::object* element);
    // The Type is met walking the implementor's datatype and the supertypes.
    static bool typeChainContains(const opf::object* implementor, const opf::object* type);
    static bool checkTypeChain(const opf::object* implementor, const opf::object* type);
    [[nodiscard]] static bool onSourceRemoved(opf::object* implementor, opf::object* source);
    [[nodiscard]] static bool observeSource(opf::object* implementor, opf::object* source);

    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_add_inherits_from;
    class ns_post_insert_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_post_cancel_inherits_from;
    class ns_update;
    class ns_validate;
    class ns_post_add_child;
    class ns_post_prop_delete;
};

class NBXTypeImplementor::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTypeImplementor::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 10603> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTypeImplementor::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 10605> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

// An entry inserted into the list is observed as an added one is: in front
// it becomes the first template, which the implementor must observe.
class NBXTypeImplementor::ns_post_insert_inherits_from final
    : public domain_hook<opf::post_insert_inherits_from_semantic, 10606> {
public:
    bool do_it(opf::object* o, opf::object* parent, std::uint32_t position) override;
};

class NBXTypeImplementor::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10607> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTypeImplementor::ns_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 10608> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXTypeImplementor::ns_update final : public domain_hook<opf::update_semantic, 10609> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTypeImplementor::ns_validate final : public domain_hook<opf::validate_semantic, 10610> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTypeImplementor::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10611> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTypeImplementor::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10614> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
