#pragma once
// NBXDisplayedTypeOwner: the owners of display entries (Displayed Child
// Types, perspectives and perspective templates): finding and making the
// entry of an object type, and making a figure's child figures match an
// entry. The hook classes keep the owners' display order: an entry joins it
// once it knows what it shows, a move in a template's order is mirrored by
// the owners that inherit from it (the order is not inheritable, so the
// template hands the move to them itself), and an owner that takes a
// template takes its order.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Child Type Owner (262).
class NBXDisplayedTypeOwner {
public:
    NBXDisplayedTypeOwner() = delete;

    class ns_post_add_child;
    class ns_update;
    class ns_post_replace_inherits_from;
    class ns_post_add_inherits_from;
    class ns_post_prop_change_vecprop_elem_order;

    static constexpr std::uint32_t displayed_type_key = 1114;  // "Displayed Type" of a 260
    static constexpr std::uint32_t displayed_child_order = 1178;

    // 260 Displayed Child Type, 264 Perspective Template, 265 Perspective.
    static bool isDisplayedTypeOwner(const opf::object* o);
    // The owner's entry for the object type (internal types count as their
    // public ones): the owner itself when it is that entry, else its first
    // Displayed Child Type child for the type; null when none.
    static opf::object* displayedType(const opf::object* owner, std::uint32_t object_type);
    static void displayedTypes(const opf::object* owner, std::vector<opf::object*>& out);
    // The owner's entries in display order ("Displayed Child Order").
    static void displayedItems(const opf::object* owner, std::vector<opf::object*>& out);
    // Attaches the observer to every entry of the display orders below the
    // owner that it does not observe yet, and appends those entries to
    // `observed`. The text is not used.
    static void observeDisplayedChildren(const opf::object* owner, opf::object* observer,
                                         std::vector<opf::object*>& observed, const std::string& text);
    // The owner's first child of the entry's type whose key equals the entry's.
    static opf::object* matchingChildItem(const opf::object* owner, const opf::object* entry);
    // Makes sure the owner has an entry for the type (a materialized view's
    // with its columns entry); false when the new entry's type is refused.
    [[nodiscard]] static bool ensureDisplayedType(opf::object* owner, std::uint32_t object_type);
    // Makes the container's child figures match the entry: with `removal`
    // the figures of types the entry does not show go first; then every
    // nested entry's objects get their figures. False when a step is refused.
    [[nodiscard]] static bool applyDisplayedType(opf::object* model_object, bool removal, opf::object* entry,
                                                 opf::object* container);
    // Creates, or points at the nested entry, the figures of the objects it
    // describes: the subset's attached objects of its type for the model
    // root, else the model object's children of its type.
    [[nodiscard]] static bool showDisplayedChildren(opf::object* nested_entry, opf::object* model_object,
                                                    opf::object* container);
};

class NBXDisplayedTypeOwner::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 20280> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXDisplayedTypeOwner::ns_update final : public domain_hook<opf::update_semantic, 20281> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDisplayedTypeOwner::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 20282> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDisplayedTypeOwner::ns_post_add_inherits_from final
    : public domain_hook<opf::post_add_inherits_from_semantic, 20283> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXDisplayedTypeOwner::ns_post_prop_change_vecprop_elem_order final
    : public domain_hook<opf::post_prop_change_vecprop_elem_order_semantic, 20284> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               opf::object* originator) override;
};

}  // namespace nbx::diagrams
