#pragma once
// The base of the domain's hook classes. A hook class implements the
// framework's hook interface of its kind (opf/semantic.h) and answers one
// semantic id, fixed for the class: a meta type keeps one hook per kind and
// id, and derived types inherit hooks by id, so the id decides which hooks
// meet when types are merged.

#include <cstdint>
#include <memory>
#include <string>

#include "opf/semantic.h"

namespace nbx {

// Interface: the framework's hook interface of the kind, or a hook class whose
// handler this one shares. Id: the semantic id of the class.
template <class Interface, int Id>
class domain_hook : public Interface {
public:
    static constexpr int semantic_id = Id;
    int id() const override { return Id; }
};

// A hook run after a property's not-inheritable mark changed that decides
// from the object as it is after the change, never from the value the
// property had before: the framework need not read that value for it.
template <int Id>
class mark_rules_hook : public domain_hook<opf::post_prop_set_not_inheritable_semantic, Id> {
public:
    bool reads_value_before(std::uint32_t) const final { return false; }
};

}  // namespace nbx
