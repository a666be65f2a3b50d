#pragma once
// NBXDomain: the template rules of the domain. Which meta types are
// templates, the model's built-in default template of each, how a new
// object takes its default template, how choosing a template replaces the
// built-in one, and what an object falls back to when its template goes.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/templates.h"

namespace opf {
class model;
}

namespace nbx::columns {

// Hooks of Template (106); its test of a template or an object of one is public (nbx/templates.h).
class NBXDomain : public NBXDomainTypes {
public:
    NBXDomain() = delete;

    static bool isDomain(std::uint32_t type);
    // False for null.
    static bool isDomain(const opf::object* o);
    // "Built In" is true.
    static bool isDefault(const opf::object* o);
    // The first top-level object of the model of that type marked built in.
    static opf::object* defaultDomain(opf::model* m, std::uint32_t type);
    // The one inherits-from entry of a template that has exactly one.
    static opf::object* parentDomain(const opf::object* template_object);
    // Clears `out`, then appends the template's siblings of its type whose
    // only inherits-from entry is the template; answers their number.
    static std::size_t childrenDomains(const opf::object* template_object, std::vector<opf::object*>& out);

    class ns_obj_create;
    class ns_pre_add_inherits_from;
    class ns_deep_post_cancel_inherits_from;
};

// The built-in marks of a default template: "Built In", the name "<default>"
// and "Can Not Be Deleted", set in that order; each is tried, and false
// tells that one of them was refused.
bool initializeBuiltinTemplate(opf::object* template_object);
// The built-in marks plus what the template type adds: a tablespace template
// gets the type 0, a LOB storage template is not generated.
bool initializeBuiltinTemplateOfType(opf::object* template_object, std::uint32_t type);

class NBXDomain::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 17001> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDomain::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 17002> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXDomain::ns_deep_post_cancel_inherits_from final
    : public domain_hook<opf::post_cancel_inherits_from_semantic, 17003> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
