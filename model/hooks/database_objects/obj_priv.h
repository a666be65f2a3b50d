#pragma once
// Object privileges (331): a privilege kind granted on one model object. The
// kinds index one constant keyword table; the privilege keeps itself attached
// to the object it names and goes with it.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Object Privilege (331), and the object privilege queries.
class NBXObjPriv {
public:
    NBXObjPriv() = delete;

    // One entry of the keyword table: the keyword, then a description
    // (empty where there is none). The kind is the entry's index.
    struct NBXObjPrivInfo {
        const char* keyword;
        const char* description;
    };

    static bool isObjPriv(std::uint32_t type);
    static bool isObjPriv(const opf::object* o);
    static constexpr std::int32_t numObjPrivs() { return 52; }
    // The table entry of the kind; null for a kind outside 0 to 51, so that a
    // kind taken from a file never reads outside the table.
    static const NBXObjPrivInfo* objPriv(std::int32_t kind);
    // 1282 "Privilege Type", 0 when unset.
    static std::int32_t type(const opf::object* privilege);
    // 1286 "Object", null when unset.
    static opf::object* obj(const opf::object* privilege);
    // The first privilege of the list of that kind on that object; null when none.
    static opf::object* containsObjPriv(const std::vector<opf::object*>& privileges, std::int32_t kind,
                                        const opf::object* object);
    // Whether the privilege names that (non-null) object and its kind is one
    // the model's database offers on objects of that type.
    static bool isInAllPrivs(const opf::object* privilege, const opf::object* object);

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_prop_set;
    class ns_update;
};

class NBXObjPriv::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20710> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXObjPriv::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20711> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObjPriv::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20712> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXObjPriv::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20713> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXObjPriv::ns_update final : public domain_hook<opf::update_semantic, 20714> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::database_objects
