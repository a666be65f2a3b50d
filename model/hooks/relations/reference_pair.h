#pragma once
// NBXReferencePair: one line of a foreign key, pairing a parent key column
// with the FK column of the child table. While a pair of a relation holds
// both columns, the FK column inherits from the parent column.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Member (66).
class NBXReferencePair {
public:
    NBXReferencePair() = delete;

    static bool isReferencePair(const opf::object* o);
    static opf::object* parentColumn(const opf::object* pair);
    static opf::object* childColumn(const opf::object* pair);
    // A null column deletes the property.
    [[nodiscard]] static bool setParentColumn(opf::object* pair, opf::object* column);
    [[nodiscard]] static bool setChildColumn(opf::object* pair, opf::object* column);
    // The inheritance link between child and parent column that a pair of a
    // relation keeps.
    [[nodiscard]] static bool makeChildInheritFromParent(opf::object* pair, opf::object* child, opf::object* parent);
    [[nodiscard]] static bool removeChildInheritance(opf::object* pair, opf::object* child, opf::object* parent);

    class ns_obj_pre_delete;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_update;
    class ns_validate;
    class ns_post_prop_delete;
    class ns_post_prop_get;
};

class NBXReferencePair::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 13001> {
public:
    bool do_it(opf::object* o) override;
};

class NBXReferencePair::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXReferencePair::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXReferencePair::ns_update final : public domain_hook<opf::update_semantic, 13004> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXReferencePair::ns_validate final : public domain_hook<opf::validate_semantic, 13005> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXReferencePair::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13006> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXReferencePair::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13007> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::relations
