#pragma once
// The hook classes of NBXModelSubset. Their bodies come with the diagram display model;
// until then they do nothing.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Model Subset (4).
class NBXModelSubset {
public:
    NBXModelSubset() = delete;

    class ns_obj_create;
    class ns_post_add_child;
    class ns_validate;

    // Plain reads of a subset's Attached Type children and their object
    // lists, for the object services; the diagram semantics will own them.
    // The subset's Attached Type for the meta type; null when none.
    static opf::object* attachedType(const opf::object* subset, std::uint32_t type);
    // The object is among the objects its type's Attached Type holds.
    static bool containsObject(const opf::object* subset, const opf::object* o);
    // The object leaves the subset; true when it was not in it.
    [[nodiscard]] static bool removeObject(opf::object* subset, const opf::object* o);
};

class NBXModelSubset::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12501> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModelSubset::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 12502> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelSubset::ns_validate final : public domain_hook<opf::validate_semantic, 12503> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::diagrams
