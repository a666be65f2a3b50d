#pragma once
// NBXParentToRelsObj: everything that can be the parent of a relation keeps
// the relations that point at it, follows them when renamed and takes them
// along when deleted.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Parent to Rels (328).
class NBXParentToRelsObj {
public:
    NBXParentToRelsObj() = delete;

    static bool isParentToRelsObj(std::uint32_t type);
    static bool isParentToRelsObj(const opf::object* o);

    class ns_obj_pre_delete;
    class ns_pre_prop_set;
};

class NBXParentToRelsObj::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20650> {
public:
    bool do_it(opf::object* o) override;
};

class NBXParentToRelsObj::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20651> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

}  // namespace nbx::relations
