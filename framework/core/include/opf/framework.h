#pragma once
// The framework: the one entry point of the object framework library. It
// builds the application meta model once per process, keeps the registries of
// meta attributes and datatypes, the open models, the XML callbacks of the
// domain library, the process-wide semantics-suspended flag and the log.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "opf/datatype_registry.h"
#include "opf/guid.h"

namespace opf {

class abstract_property;
class compare;
class copier;
class meta_attribute;
class meta_model;
class meta_model_builder;
class meta_types_filter;
class model;
class object;
class opf_logger;
class qmxml;

// Ids of the meta types the framework itself declares.
namespace meta_type {
inline constexpr std::uint32_t model = 1;
inline constexpr std::uint32_t library = 2;
inline constexpr std::uint32_t generic_object = 3;
inline constexpr std::uint32_t user_defined_property = 49999;
}  // namespace meta_type

// Ids of the properties the framework itself declares.
namespace property_id {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t definition = 2;
inline constexpr std::uint32_t udp_default_value = 49999;
inline constexpr std::uint32_t udp_object_types = 49998;
inline constexpr std::uint32_t udp_default_value_choices = 49997;
inline constexpr std::uint32_t udp_id = 49996;
inline constexpr std::uint32_t udp_multiline_value = 49995;
}  // namespace property_id

// Values to set on a new object, in order; the operation that takes them
// frees them.
using property_list = std::vector<std::pair<std::uint32_t, std::unique_ptr<abstract_property>>>;

class framework {
public:
    // The one framework of the process, created on first use.
    static framework& instance();

    framework(const framework&) = delete;
    framework& operator=(const framework&) = delete;
    virtual ~framework() = default;

    // Builds the application meta model once: the framework's datatypes, meta
    // attributes and built-in meta types, then the builder's three steps.
    // Later calls do nothing. A builder that throws leaves the framework
    // uninitialised and the exception passes to the caller.
    virtual void initialize(meta_model_builder& builder) = 0;
    virtual bool initialized() const = 0;
    // Closes every open model, then clears the application meta model.
    virtual void shutdown() = 0;
    // "Application Meta Model", id 0, created on first use.
    virtual opf::meta_model& meta_model() = 0;

    // Meta attributes. Registering an id twice answers null.
    virtual opf::meta_attribute* add_meta_attribute(std::uint32_t id, const std::string& name, bool inherited) = 0;
    virtual opf::meta_attribute* add_meta_attribute(std::uint32_t id, const std::string& name,
                                                    const abstract_property& default_value, bool inherited) = 0;
    virtual opf::meta_attribute* meta_attribute(std::uint32_t id) const = 0;
    // Appends the registered ids in ascending order.
    virtual void meta_attributes(std::vector<std::uint32_t>& ids) const = 0;

    // Objects and models. Creating and deleting run the hooks of the object's
    // meta type and record their messages in the model's history; types 1
    // (Model) and 2 (Library) make a model, whose root object is answered.
    // Null: an abstract or unknown type, no model to create in, or a refusal
    // (a hook's veto, or an owner already at max_object_depth).
    // Throws std::runtime_error at the object id limit.
    [[nodiscard]] virtual object* create_object(std::uint32_t type, object* owner) = 0;
    // Deletes the object and its sub-tree (kept allocated for undo), or
    // closes a model when given its root. True when there was nothing to do.
    [[nodiscard]] virtual bool delete_object(object* o) = 0;
    // Deletes several objects; entries deleted with an earlier one's sub-tree
    // are passed over. Stops at the first refusal.
    [[nodiscard]] virtual bool delete_objects(const std::vector<object*>& objects) = 0;
    // Without hooks or messages (loading, copying): no owner; id 0 unless
    // `register_it` asks for the next id of `m` and its id map.
    virtual object* do_create_object(std::uint32_t type, model* m, bool register_it) = 0;

    // A new copier whose copy buffer carries the model's GUID; null for no
    // model. (Defined with the copier.)
    std::shared_ptr<copier> new_copier(model* m);

    // Datatypes.
    virtual abstract_property* create_property(std::uint32_t code) const = 0;
    virtual std::uint32_t datatype_code(const abstract_property& value) const = 0;
    virtual std::string datatype_name(std::uint32_t code) const = 0;
    virtual void register_datatype(std::uint32_t code, const std::type_info& value_class,
                                   datatype_registry::factory make, const std::string& name) = 0;

    // The domain library's XML callbacks; the framework keeps a clone.
    virtual const qmxml* set_xml_callbacks(const qmxml& callbacks) = 0;
    virtual const qmxml* xml_callbacks() const = 0;

    // The object's model; null for a null object.
    virtual model* model_of(const object* o) const = 0;
    // The object itself when it is a Library (type 2), else its nearest
    // owner that is one; null when there is none.
    virtual model* library_of(const object* o) const = 0;

    // One-step edits, each in a transaction of its own ("Change Table Name",
    // "Delete ...", "Create ...") unless one is already open.
    [[nodiscard]] virtual bool set_property_in_transaction(object* o, std::uint32_t property_id,
                                                           const abstract_property& value) = 0;
    [[nodiscard]] virtual bool delete_property_in_transaction(object* o, std::uint32_t property_id) = 0;
    // Creates the object, then sets the values in order, stopping at the
    // first refusal (null; the object stays created).
    [[nodiscard]] virtual object* create_object_with_properties(std::uint32_t type, object* owner,
                                                                property_list values) = 0;
    [[nodiscard]] virtual object* create_object_in_transaction(std::uint32_t type, object* owner,
                                                               property_list values) = 0;
    [[nodiscard]] virtual bool delete_object_in_transaction(object* o) = 0;

    // Compare engines over two object trees (usually two models' roots),
    // the second restricted to the meta types and properties of the filter.
    // Not virtual: they live with the compare engine, outside this core.
    std::shared_ptr<compare> new_compare(object* left_root, object* right_root);
    std::shared_ptr<compare> new_compare(object* left_root, object* right_root, const meta_types_filter& types);

    // Open models, in the order in which they were created.
    virtual std::vector<model*> models() const = 0;
    virtual void add_model(model* m) = 0;
    // Removes the first occurrence; nothing else.
    virtual void remove_model(model* m) = 0;
    // The first open model with that id; null when none.
    virtual model* find_model(const guid& id) const = 0;

    // True while hooks run: changes made then are not the user's own.
    virtual bool semantics_suspended() const = 0;
    virtual void set_semantics_suspended(bool suspended) = 0;

    // User-defined property objects: whether its "Object Types" list the
    // type, and its "User Defined Property Id" (0 for none).
    virtual bool udp_applies_to_type(const object* udp, std::uint32_t type) const = 0;
    virtual std::uint32_t udp_id(const object* udp) const = 0;

    // Logging to "opf_logger.log"; turning it on again truncates the file.
    virtual void enable_logging(bool on) = 0;
    virtual bool logging_enabled() const = 0;
    virtual opf_logger* logger() const = 0;
    virtual void log(const char* format, const char* a1, const char* a2) = 0;
    virtual void log(const char* format, const char* a1) = 0;
    virtual void log(const char* text) = 0;

protected:
    framework() = default;
};

// Sets the semantics-suspended flag for its lifetime and restores the value
// it found on every way out, exceptions included.
class semantics_suspension {
public:
    explicit semantics_suspension(bool suspended = true) : saved_(framework::instance().semantics_suspended()) {
        framework::instance().set_semantics_suspended(suspended);
    }
    ~semantics_suspension() { framework::instance().set_semantics_suspended(saved_); }
    semantics_suspension(const semantics_suspension&) = delete;
    semantics_suspension& operator=(const semantics_suspension&) = delete;

private:
    bool saved_;
};

}  // namespace opf
