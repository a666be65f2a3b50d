#pragma once
// Helpers over model objects used across the whole system: vectors of
// objects, names and paths, ids, vector properties, searches among children
// and questions to the meta model about one object. None of them keeps
// state. Null objects are answered with the empty or "not found" result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "opf/object_names.h"
#include "opf/string_utils.h"

namespace opf {

class abstract_property;
class filter;
class meta_model;
class meta_object;
class model;
class object;

// --- vectors of objects ------------------------------------------------------------

// Appends to `out`, in order, every element of `in` of exactly that meta type.
void append_objects_with_type(std::vector<object*>& out, const std::vector<object*>& in, std::uint32_t type);
// The number of elements of exactly that meta type.
std::uint32_t contains_object_type(const std::vector<object*>& objects, std::uint32_t type);
// Index of the first element equal to the pointer; not_found when absent.
std::uint32_t object_position(const std::vector<object*>& objects, const object* o);
bool container_contains_object(const std::vector<object*>& objects, const object* o);
// The first element whose effective value of the property is a reference to
// the target; null when none (and for a null target).
object* container_contains_object_reference(const std::vector<object*>& objects, std::uint32_t property_id,
                                            const object* target);
// True when `other` is an owner of `o` at any depth (`o` itself does not
// count); false when either is null.
bool is_owned(const object* o, const object* other);
// The meta type of the first element when every later one has that type or
// the tolerated type; 0 for an empty vector, a null element or another type.
// A tolerated-type element in first place makes the tolerated type the
// common one.
std::uint32_t homogenous(const std::vector<object*>& objects, std::uint32_t tolerated_type);
// A copy without the elements of that meta type, order kept.
std::vector<object*> remove_object_type(const std::vector<object*>& objects, std::uint32_t type);
// Moves (or inserts) the object to the position. A position beyond the end
// (counted after taking the object out) answers false, and the object is
// then no longer in the vector.
bool set_object_order(std::vector<object*>& objects, object* o, std::uint32_t position);

// --- names, paths, types -------------------------------------------------------------

// The text of the effective "Definition" property; empty when none.
std::string object_definition(const object* o);
// The names of the owners below the model root down to the object, joined
// by "." (each between double quotes when `quoted`); the model root, the
// stop object and what lies above them are not part of it. A column ID of a
// table ORDERS under the root gives "ORDERS.ID".
std::string object_full_path_name(const object* o, const object* stop = nullptr, bool quoted = false);
// The name of the object's meta type, from its model's instance meta model
// when it lies in a model, else from the application meta model.
std::string object_type_as_string(const object* o);
// The name of the meta type in the application meta model; empty when the
// type is unknown.
std::string object_type_as_string(std::uint32_t type);
// The name of the meta type's meta property, in the model's instance meta
// model (the application meta model when `m` is null); empty when the type
// or the property is unknown.
std::string property_name(std::uint32_t type, std::uint32_t property_id, model* m);
// The name of the object's meta type in its model's instance meta model;
// empty for an object outside any model.
std::string meta_name(const object* o);
// The object's meta type: from its model's instance meta model, else (an
// object outside any model, or a type that model lacks) from the
// application meta model; null for an unknown type or a null object.
meta_object* meta_type_of(const object* o);

// --- ids ---------------------------------------------------------------------------------

// Appends the id of each object in order (0 for a null element, so that
// positions still match).
void objs_to_ids(const std::vector<object*>& objects, std::vector<std::uint32_t>& ids);
// Appends, in order, the object of each id the model finds; ids without an
// object are skipped.
void ids_to_objs(const model* m, const std::vector<std::uint32_t>& ids, std::vector<object*>& out);
// Eight upper-case hexadecimal digits with leading zeros: 255 -> "000000FF".
std::string object_id_to_hex_string(const std::uint32_t& id);
// The hexadecimal number at the start of the text, read like scanf's "%X"
// (leading spaces, a sign and a "0x" are allowed; a value too large gives
// 0xFFFFFFFF); 0 when there is none.
std::uint32_t hex_string_to_object_id(const std::string& text);

// --- vector properties (effective values) --------------------------------------------

// The number of elements; 0 when the object has no value.
std::uint32_t vector_prop_size(const object* o, std::uint32_t property_id);
// The object referenced by the element at the index; null when there is no
// value, the index is not below the size or the element is no reference.
object* object_at_vector_prop_pos(const object* o, std::uint32_t property_id, std::uint32_t index);
// The text of the element at the index; empty when there is no value or the
// index is not below the size.
std::string string_at_vector_prop_pos(const object* o, std::uint32_t property_id, std::uint32_t index);
// Index of the first element that references the target; not_found when
// none, when there is no value or for a null target.
std::uint32_t vector_prop_object_position(const object* o, const object* target, std::uint32_t property_id);
// Index of the first element of the value's own datatype that the value's
// equality test finds equal; not_found when none or when there is no value.
std::uint32_t vector_prop_position(const object* o, const abstract_property& value, std::uint32_t property_id);

// --- children --------------------------------------------------------------------------

// The first child, in child order, with that name (among the children of
// exactly that meta type unless `type` is 0), compared byte for byte or,
// with `case_insensitive`, ignoring ASCII case. Null when none.
object* child_by_name(const object* o, const std::string& name, std::uint32_t type = 0, bool case_insensitive = false);
// Appends the children of exactly that meta type that the filter also keeps.
void children_by_type(const object* o, std::vector<object*>& out, std::uint32_t type, const filter* f = nullptr);
// The number of children of exactly that meta type OR kept by the filter:
// either may keep a child (with children_by_type both must). Without a filter,
// the number of children of the type.
int num_children_of_type(const object* o, std::uint32_t type, const filter* f = nullptr);
// True when a child is of exactly that meta type or kept by the filter.
bool has_children_of_type(const object* o, std::uint32_t type, const filter* f = nullptr);
// Appends, in child order, the children of exactly that meta type (the base
// object's type when 0) that inherit directly from the base object.
void children_that_inherit_from(const object* o, const object* base, std::vector<object*>& out, std::uint32_t type = 0);
// The first entry of the object's inherits-from list that the other's list
// also holds; null when none.
object* inherit_from_same_object(const object* o, const object* other);

// --- meta questions about one object (its model's instance meta model) ---------------

// The Boolean value of the meta attribute of the object's meta type (own or
// inherited); the default when there is none or the object has no model.
bool bool_meta_attribute(const object* o, std::uint32_t attribute_id, bool default_value);
// A copy of the meta attribute's value; empty when none.
std::shared_ptr<abstract_property> meta_att(const object* o, std::uint32_t attribute_id);
// allow false: deletes the object's local value of the property (a refusal
// answers false), then marks the property not inheritable on the object.
// allow true: lifts that mark when it is set and `lift` is true; otherwise
// changes nothing and answers true.
bool allow_property(object* o, std::uint32_t property_id, bool allow, bool lift);
// True when the object has a local value or inherits one through its
// inherits-from chain; meta defaults do not count.
bool defines_property(const object* o, std::uint32_t property_id);
// False when the meta type lacks the property or the property carries the
// meta attribute "Property Not Inheritable" with the value true.
bool property_can_be_inherited(std::uint32_t type, std::uint32_t property_id, const meta_model& mm);

}  // namespace opf
