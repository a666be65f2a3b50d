#pragma once
// The hook classes of NBXDrawableDomain. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Child Graphics Template (143), Object Graphics Template (267) and Graphics Template (125).
class NBXDrawableDomain {
public:
    NBXDrawableDomain() = delete;

    class ns_update;
    class ns_post_prop_insert_vecprop;

    // A plain read for the object services until the diagram semantics own
    // it: the graphics template type a drawable type takes its settings
    // from; 0 for a type that is no drawable type with a template type.
    static std::uint32_t domainType(std::uint32_t drawable_type);
};

class NBXDrawableDomain::ns_update final : public domain_hook<opf::update_semantic, 10851> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDrawableDomain::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 10852> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

}  // namespace nbx::diagrams
