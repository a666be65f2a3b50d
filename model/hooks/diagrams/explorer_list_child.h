#pragma once
// NBXExplorerListChild: one level of an explorer list (Explorer List Object
// Type, 271), an object filter owner for its object type. Its hooks keep
// the list's "Current Leaf List" on the deepest level and name a level by
// its type.

#include <cstdint>
#include <string>

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Explorer List Object Type (271).
class NBXExplorerListChild {
public:
    NBXExplorerListChild() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_obj_pre_delete;

    static constexpr std::uint32_t object_type = 1117;

    static bool isExplorerListChild(std::uint32_t type);
    static bool isExplorerListChild(const opf::object* o);
    // The owner's first level of the type (any type for 0); null when none.
    static opf::object* childList(const opf::object* owner, std::uint32_t type);
    // `childList`, or a new level of the type.
    static opf::object* createExplorerListType(opf::object* owner, std::uint32_t type);
    // The object itself or its nearest owner that is a list; null when none.
    static opf::object* explorerListOwner(const opf::object* o);
    // The display name of the level's object type for the model's database.
    static std::string typeName(const opf::object* level);
};

class NBXExplorerListChild::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20380> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXExplorerListChild::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20381> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXExplorerListChild::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20383> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
