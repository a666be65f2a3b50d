#pragma once
// Defaults (206) and Default Templates (73): a default value and whether it
// is written in single quotes; a Default of a column may inherit from a
// Default Template that SQL Server generates as a stand-alone DEFAULT.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::columns {

class NBXDefaultConstraint {
public:
    NBXDefaultConstraint() = delete;

    static bool isDefaultConstraint(std::uint32_t type);
    // False for null.
    static bool isDefaultConstraint(const opf::object* o);
};

// A Default Template no longer generated as a stand-alone DEFAULT is
// unbound from the types that bound it; false when a type refuses.
[[nodiscard]] bool unbindDefaultTemplateNoLongerGenerated(opf::object* template_object);

// Hooks of Default Template (73).
class NBXDefaultDomain {
public:
    NBXDefaultDomain() = delete;

    // A Default Template or a Default.
    static bool isDefaultDomain(const opf::object* o);
    static bool generateAsDefault(const opf::object* o);
    // "Schema" only while generated as a stand-alone DEFAULT, which only
    // SQL Server models can; every other property allowed.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);
    // Stores an expression as written in DDL: a text in single quotes loses
    // them and sets Quote Default; another text clears Quote Default when
    // `reset_quote` is given. The answer of setting the value.
    [[nodiscard]] static bool setDefaultValueFromExpression(opf::object* o, const std::string& expression,
                                                            bool reset_quote);
    // A default without a value is incomplete, unless it is the model's
    // default Default Template; the reason goes to `reasons` when given.
    static bool checkComplete(const opf::object* o, std::string* reasons);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_pre_prop_set;
    class ns_post_prop_get_semantic;
    class ns_obj_pre_delete;
};

class NBXDefaultDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19540> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDefaultDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19541> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<19542> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 19543> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXDefaultDomain::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19544> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDefaultDomain::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 19545> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::columns
