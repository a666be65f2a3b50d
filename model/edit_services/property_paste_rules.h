#pragma once
// The property paste rules: whether a pasted value is set now (0), left to
// a later pass (1) or never set (2). They hold nothing.

#include "nbx/copier.h"
#include "opf/copy_rules.h"

namespace nbx {

#define NBX_PROPERTY_PASTE_RULE(name)                                                             \
    class NBXCopier::name final : public opf::property_paste_rule {                               \
    public:                                                                                       \
        int do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* value, \
                  bool last_pass) override;                                                       \
        opf::property_paste_rule* clone() const override { return new name(*this); }              \
    };

// Templates and the columns of views and clusters: only what may be set.
NBX_PROPERTY_PASTE_RULE(generic_property_paste_rule)
// Tablespaces and tablespace templates: built-in marks are set too.
NBX_PROPERTY_PASTE_RULE(oracle_tablespace_prop_paste_rule)
// Datatype users: sizes wait for their own datatype, REF details for their Type.
NBX_PROPERTY_PASTE_RULE(type_user_prop_paste_rule)
// Relations: the parent table and key wait until the members match the key.
NBX_PROPERTY_PASTE_RULE(relation_prop_paste_rule)
// Tables: partitioning and the physical column order wait.
NBX_PROPERTY_PASTE_RULE(table_prop_paste_rule)
NBX_PROPERTY_PASTE_RULE(index_prop_paste_rule)
NBX_PROPERTY_PASTE_RULE(attached_type_objects_prop_paste_rule)
NBX_PROPERTY_PASTE_RULE(filegroup_prop_paste_rule)

#undef NBX_PROPERTY_PASTE_RULE

}  // namespace nbx
