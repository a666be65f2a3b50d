#pragma once
// NBXAttachedType: the list of one object type's objects that a model
// subset holds ("Attached Objects"), filled by hand, automatically with every
// new object of its type, or by its filters. The hooks put the drawables of
// attached objects into the subset's diagrams and take them out again.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Attached Type (261).
class NBXAttachedType {
public:
    NBXAttachedType() = delete;

    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_insert_vecprop;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_delete_vecprop;

    static constexpr std::uint32_t attached_objects = 75;

    static bool isAttachedType(const opf::object* o);
    // Appends the object unless it is listed already (true then).
    [[nodiscard]] static bool addObject(opf::object* attached_type, opf::object* o);
    // Takes the object out; an emptied list is deleted. True when it was not listed.
    [[nodiscard]] static bool removeObject(opf::object* attached_type, const opf::object* o);
    // Position in "Attached Objects"; -1 (all bits set) when absent.
    static std::uint32_t objectPosition(const opf::object* attached_type, const opf::object* o);
    static void objs(const opf::object* attached_type, std::vector<opf::object*>& out);
    static bool containsObject(const opf::object* attached_type, const opf::object* o);
    static bool empty(const opf::object* attached_type);
    // Brings a list of an older model up to date: an all-objects filter,
    // the model root watched for new objects, and every object of the type
    // at the root (built-in ones aside) a candidate.
    static void initializeCandidates(opf::object* attached_type);
};

class NBXAttachedType::ns_pre_prop_delete_vecprop final
    : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 20220> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 20221> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20222> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXAttachedType::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20223> {
public:
    bool do_it(opf::object* o) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20224):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20234> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20225):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20235> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20226):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20236> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20227> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::diagrams
