#pragma once
// The framework's object and model operations: creating and deleting with
// hooks and messages, creating without them, the one-step edits in a
// transaction of their own, and the small lookups. Internal: the framework
// singleton forwards to these.

#include <cstdint>
#include <vector>

#include "opf/framework.h"

namespace opf {

class model;
class object;

namespace framework_objects {

object* create_object(framework& fw, std::uint32_t type, object* owner);
bool delete_object(framework& fw, object* o);
bool delete_objects(framework& fw, const std::vector<object*>& objects);
object* do_create_object(framework& fw, std::uint32_t type, model* m, bool register_it);
// Closes a model without asking its hooks: observers hear the close, the
// tree is taken apart and the model deleted (shutdown's last resort).
void close_model(framework& fw, model* m);
// A Library whose placement was undone leaves the list of open models, with
// every Library placed in it; `reopen_library` puts them back for a redo.
void set_library_aside(framework& fw, model& library);
void reopen_library(framework& fw, model& library);

bool set_property_in_transaction(framework& fw, object* o, std::uint32_t property_id, const abstract_property& value);
bool delete_property_in_transaction(framework& fw, object* o, std::uint32_t property_id);
object* create_object_with_properties(framework& fw, std::uint32_t type, object* owner, property_list values);
object* create_object_in_transaction(framework& fw, std::uint32_t type, object* owner, property_list values);
bool delete_object_in_transaction(framework& fw, object* o);

model* library_of(const object* o);
bool udp_applies_to_type(const object* udp, std::uint32_t type);
std::uint32_t udp_id(const object* udp);

}  // namespace framework_objects
}  // namespace opf
