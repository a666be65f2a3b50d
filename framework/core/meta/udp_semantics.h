#pragma once
// User-defined properties. A user defines one with an object of meta type
// 49999 "User Defined Property" under the model or a library; while that
// definition is complete (named, and listing at least one meta type in
// "Object Types"), each listed meta type carries, in the model's instance
// meta model, a meta property of the definition's name. The hooks below keep
// those meta properties in step with every edit of the definition, through
// the model's user-defined-property operations, so that each step is an
// undoable change of the same transaction. One more hook, on "Generic
// Object", gives objects the property's default when they hold no value.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "opf/semantic.h"

namespace opf {

class abstract_property;
class meta_object;
class meta_property;
class model;
class object;

// Hook ids, unique per kind.
namespace udp_hook_id {
inline constexpr int default_value = 8;
inline constexpr int post_set_prop = 2;
inline constexpr int pre_prop_delete = 3;
inline constexpr int post_prop_insert_vecprop = 5;
inline constexpr int pre_prop_delete_vecprop = 4;
inline constexpr int post_prop_set_vecprop = 7;
inline constexpr int post_prop_change_vecprop_elem_order = 6;
}  // namespace udp_hook_id

// A user-defined meta property and the instance meta type that carries it.
using udp_meta_property = std::pair<meta_object*, meta_property*>;

// Named (property 1) and listing at least one meta type (property 49998).
bool udp_is_complete(const object& definition);

// For a complete definition, the meta property named `name` (the definition's
// current name when `name` is empty) on each listed meta type of the model's
// instance meta model, in list order. Only meta properties the model made
// count, never an application one that happens to share the name. True when
// at least one was found.
bool find_udp_meta_properties(const object& definition, const std::string& name, std::vector<udp_meta_property>& found);

// Adds a string meta property through the model and sets its choices (when
// given), its default value (when not empty) and its multiline flag (when
// true). Null when the model refuses it.
meta_property* add_udp_meta_property(model& m, meta_object* type, std::uint32_t type_id, const std::string& name,
                                     const std::string& definition_text, const std::string& default_text,
                                     const abstract_property* choices, std::uint32_t property_id, bool multiline);

// For a complete definition, the meta property on every listed meta type that
// has no meta property of the definition's name yet, all sharing one id,
// which the definition keeps in property 49996. True when at least one was
// made and no change was refused.
bool make_udp_meta_properties(object& definition);
// The same for one meta type; true only when its meta property was made.
bool make_udp_meta_property_for_type(object& definition, std::uint32_t type_id);
// Copies the definition's choices (property 49997) to all its meta
// properties. True when every copy succeeded, and for an incomplete
// definition.
bool update_udp_choices(object& definition);

// The value's text, empty for no value.
std::string string_value_or_empty(const abstract_property* value);

// On "Generic Object": a user-defined property without a value reads its
// default value, else its first choice, else an empty text.
class udp_default_value final : public post_prop_get_semantic {
public:
    int id() const override { return udp_hook_id::default_value; }
    bool do_it(object* o, std::uint32_t property_id, std::unique_ptr<abstract_property>& value) override;
    // Only a user-defined property without a value gets its default.
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

// The hooks of "User Defined Property" itself.

class udp_scratch_post_set_prop final : public post_prop_set_semantic {
public:
    int id() const override { return udp_hook_id::post_set_prop; }
    bool do_it(object* definition, std::uint32_t property_id, const abstract_property* new_value,
               const std::shared_ptr<abstract_property>& old_value, object* originator, object* old_holder) override;
};

class udp_scratch_pre_prop_delete final : public pre_prop_delete_semantic {
public:
    int id() const override { return udp_hook_id::pre_prop_delete; }
    bool do_it(object* definition, std::uint32_t property_id, object* originator) override;
};

class udp_scratch_post_prop_insert_vecprop final : public post_prop_insert_vecprop_semantic {
public:
    int id() const override { return udp_hook_id::post_prop_insert_vecprop; }
    bool do_it(object* definition, std::uint32_t property_id, const abstract_property* element, std::uint32_t position,
               object* originator) override;
};

class udp_scratch_pre_prop_delete_vecprop final : public pre_prop_delete_vecprop_semantic {
public:
    int id() const override { return udp_hook_id::pre_prop_delete_vecprop; }
    bool do_it(object* definition, std::uint32_t property_id, std::uint32_t index, object* originator) override;
};

class udp_scratch_post_prop_set_vecprop final : public post_prop_set_vecprop_semantic {
public:
    int id() const override { return udp_hook_id::post_prop_set_vecprop; }
    bool do_it(object* definition, std::uint32_t property_id, const abstract_property* element, std::uint32_t index,
               const std::shared_ptr<abstract_property>& old_element, object* originator) override;
};

class udp_scratch_post_prop_change_vecprop_elem_order final : public post_prop_change_vecprop_elem_order_semantic {
public:
    int id() const override { return udp_hook_id::post_prop_change_vecprop_elem_order; }
    bool do_it(object* definition, std::uint32_t property_id, std::uint32_t from, std::uint32_t to,
               object* originator) override;
};

}  // namespace opf
