#pragma once
// NBXIndexDomainBase: the abstract base of indexes and index templates
// (112). Its rules are the Oracle segment rule and key compression; its
// hooks run the base's dependency rules (PREFIX LENGTH follows COMPRESS,
// NOSORT and REVERSE exclude each other) for indexes and templates alike.

#include "hooks/domain_hook.h"

namespace nbx::keys {

// Hooks of Index Template Base (112).
class NBXIndexDomainBase {
public:
    NBXIndexDomainBase() = delete;

    // Index (11), cluster index (24), index template (96), full-text index (194).
    static bool isIndexBase(const opf::object* o);
    // In Oracle the segment-attribute rule must allow the property; 187
    // PREFIX LENGTH only while 189 COMPRESS is true.
    static bool indexTemplateBaseAllowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
};

class NBXIndexDomainBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXIndexDomainBase::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 11602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXIndexDomainBase::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 11603> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXIndexDomainBase::ns_post_prop_set_not_inheritable final : public mark_rules_hook<11604> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::keys
