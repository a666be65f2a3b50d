#pragma once
// The meta model: every type of object the system can hold. A meta type has
// an id, names, base meta types (several allowed), the meta properties its
// objects may carry, the compositions that say which child types its objects
// may own, meta attribute values, a kind set for type tests and the hooks
// attached to it. Properties, compositions, attributes, hooks and kinds are
// inherited from base meta types unless a base keeps one from being passed on.
//
// Inherited lists, kind sets and hook tables are computed on first need and
// kept until a change invalidates them; a change travels down the derivation
// tree as an observer notification.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "opf/observer.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/xml.h"

namespace opf {

class binary_input;
class binary_output;
class meta_model;
class meta_object;

using attribute_map = std::map<std::uint32_t, std::shared_ptr<abstract_property>>;

// The layer shared by meta models, meta objects, meta properties and
// compositions: id, own attribute values and bases. It observes the meta
// things it derives from and is a subject for those deriving from it.
class meta_base : public observer_impl, public subject_impl {
public:
    static constexpr const char* no_name = "No Name!";

    explicit meta_base(std::uint32_t id) : id_(id) {}
    // Stores the name as attribute 0 (always), the definition as 1 and the
    // alternative name as 11 (those two only when not empty).
    meta_base(std::uint32_t id, const std::string& name, const std::string& definition,
              const std::string& alternative_name);
    ~meta_base() override;
    meta_base(const meta_base&) = delete;
    meta_base& operator=(const meta_base&) = delete;

    std::uint32_t id() const { return id_; }
    std::string name() const;
    std::string definition() const;

    // A clone of the value find_attribute finds; empty when none.
    std::shared_ptr<abstract_property> attribute_value(std::uint32_t id) const;
    // Stores a clone, replacing an own value.
    void set_attribute(std::uint32_t id, const abstract_property& value);
    // Replaces the own value by a clone of the meta attribute's default, or
    // leaves no own value when the meta attribute has no default.
    void reset_attribute(std::uint32_t id);
    // False when there was no own value.
    bool remove_attribute(std::uint32_t id);
    // Every registered attribute id for which a value is found, own and
    // inherited, and every own value.
    attribute_map attributes() const;
    // The own value, else (for an inherited meta attribute) the first base's
    // value, in base order, searched the same way; null when none.
    virtual const abstract_property* find_attribute(std::uint32_t id) const;
    const abstract_property* own_attribute(std::uint32_t id) const;
    const std::map<std::uint32_t, property_ptr>& own_attributes() const { return attributes_; }

    // Binary record: id, count of own attributes, then per attribute (in id
    // order) its id, datatype code and value.
    void write(binary_output& out) const;
    bool read(binary_input& in);
    // XML form: attribute "id" and an "atts" child with one "att" per value.
    void write_xml(xml_element* element) const;
    // Never removes attributes already present. False when a value cannot be
    // read (unknown datatype).
    bool read_xml(const xml_element* element);

    // Sends the empty change notice to this meta thing's observers.
    void notify_changed();

protected:
    void add_base_link(meta_base* base);
    void remove_base_link(meta_base* base);
    const std::vector<meta_base*>& base_links() const { return bases_; }
    void set_id(std::uint32_t id) { id_ = id; }

private:
    std::uint32_t id_;
    std::map<std::uint32_t, property_ptr> attributes_;
    std::vector<meta_base*> bases_;
};

class meta_property : public meta_base {
public:
    using meta_base::meta_base;

    // The value of attribute 2 "Property Class"; 0 when absent.
    std::uint32_t datatype() const;
    void add_base(meta_property* base) { add_base_link(base); }
    void remove_base(meta_property* base) { remove_base_link(base); }
    std::vector<meta_property*> bases() const;
    // True for the properties of the User Defined Property type (49995 to
    // 49999) and for user-defined properties (above 49999).
    bool is_user_defined() const { return id() >= 49995; }

    meta_object* owner() const { return owner_; }
    void set_owner(meta_object* owner) { owner_ = owner; }
    std::uint32_t class_id() const { return class_id_; }
    void set_class_id(std::uint32_t v) { class_id_ = v; }

    // The layer's record followed by class_id.
    void write(binary_output& out) const;
    bool read(binary_input& in);
    void write_xml(xml_element* element) const;
    bool read_xml(const xml_element* element);

private:
    friend struct meta_property_inheritance;

    meta_object* owner_ = nullptr;
    std::uint32_t class_id_ = 0;
    // Whether objects may inherit the property's value, held with the count
    // of meta attribute changes it was worked out at: count << 1 | answer;
    // 0 until first asked.
    mutable std::atomic<std::uint64_t> inheritable_answer_{0};
    // The datatype, asked for every absent value a template reads, held the
    // same way: count << 32 | datatype, kept only while the count fits in
    // 32 bits; 0 until first asked.
    mutable std::atomic<std::uint64_t> datatype_answer_{0};
};

// Declares that objects of the owning meta type may own children of the
// child meta type (the composition's id).
class meta_composition : public meta_base {
public:
    meta_composition(std::uint32_t child_id, const meta_model* model) : meta_base(child_id), model_(model) {}
    meta_composition(std::uint32_t child_id, const meta_model* model, const std::string& name,
                     const std::string& definition)
        : meta_base(child_id, name, definition, {}), model_(model) {}

    // Attributes not found on the composition or its bases come from the
    // child meta type.
    const abstract_property* find_attribute(std::uint32_t id) const override;
    std::string display_name() const;
    void add_base(meta_composition* base) { add_base_link(base); }
    void remove_base(meta_composition* base) { remove_base_link(base); }
    std::vector<meta_composition*> bases() const;
    meta_object* child_meta_object() const;
    bool is_user_defined() const { return id() > 49999; }

private:
    const meta_model* model_;
};

// A meta type. Implemented by meta_object_impl and, in each model's own meta
// model, by proxies that stand in for the application's meta types.
class meta_object {
public:
    meta_object() = default;
    meta_object(const meta_object&) = delete;
    meta_object& operator=(const meta_object&) = delete;
    virtual ~meta_object() = default;

    virtual std::string name() const = 0;
    // Own attribute 11 "Alternative Name", else the name.
    virtual std::string display_name() const = 0;
    virtual std::string definition() const = 0;
    virtual std::uint32_t id() const = 0;

    virtual void set_abstract(bool abstract) = 0;
    virtual bool is_abstract() const = 0;
    // True when this meta type is a direct or indirect base of `id`.
    virtual bool is_base_of(std::uint32_t id) const = 0;

    // Own properties in declaration order, then each base's not yet listed.
    virtual std::vector<meta_property*> properties() const = 0;
    virtual const std::vector<meta_property*>& all_properties() const = 0;
    // Null when an own meta property has the id.
    virtual meta_property* add_property(std::uint32_t id) = 0;
    virtual meta_property* add_property(std::uint32_t id, const std::string& name, std::uint32_t datatype,
                                        const std::string& definition) = 0;
    virtual meta_property* property_by_name(const std::string& name) const = 0;
    virtual meta_property* property(std::uint32_t id) const = 0;
    bool has_property_named(const std::string& name) const { return property_by_name(name) != nullptr; }
    bool has_property(std::uint32_t id) const { return property(id) != nullptr; }
    // Gives an inherited property local attributes; null when no property has
    // the id or it is already an own one.
    virtual meta_property* override_property(std::uint32_t id) = 0;
    virtual bool remove_property(std::uint32_t id) = 0;
    // Adds an existing meta property as an own one (null, not taking it, when
    // an own property has its id).
    virtual meta_property* insert_property(meta_property* property) = 0;

    virtual std::vector<meta_composition*> compositions() const = 0;
    virtual const std::vector<meta_composition*>& all_compositions() const = 0;
    // Null for an unknown child type or an existing own composition.
    virtual meta_composition* add_composition(std::uint32_t child_id, const std::string& name,
                                              const std::string& definition) = 0;
    meta_composition* add_composition(std::uint32_t child_id) { return add_composition(child_id, {}, {}); }
    virtual meta_composition* composition_by_name(const std::string& name) const = 0;
    virtual meta_composition* composition(std::uint32_t child_id) const = 0;
    virtual meta_composition* composition_by_display_name(const std::string& name) const = 0;
    bool has_composition_named(const std::string& name) const { return composition_by_name(name) != nullptr; }
    bool has_composition(std::uint32_t child_id) const { return composition(child_id) != nullptr; }

    // The same operations under the names the domain's definitions use.
    std::vector<meta_composition*> child_types() const { return compositions(); }
    const std::vector<meta_composition*>& all_child_types() const { return all_compositions(); }
    meta_composition* add_child_type(std::uint32_t child_id, const std::string& name, const std::string& definition) {
        return add_composition(child_id, name, definition);
    }
    meta_composition* add_child_type(std::uint32_t child_id) { return add_composition(child_id); }
    meta_composition* child_type_by_name(const std::string& name) const { return composition_by_name(name); }
    meta_composition* child_type(std::uint32_t child_id) const { return composition(child_id); }
    meta_composition* child_type_by_display_name(const std::string& name) const {
        return composition_by_display_name(name);
    }
    bool has_child_type_named(const std::string& name) const { return has_composition_named(name); }
    bool has_child_type(std::uint32_t child_id) const { return has_composition(child_id); }

    virtual std::shared_ptr<abstract_property> attribute_value(std::uint32_t id) const = 0;
    virtual void set_attribute(std::uint32_t id, const abstract_property& value) = 0;
    virtual bool remove_attribute(std::uint32_t id) = 0;
    // Replaces the own value by the meta attribute's default (or none).
    virtual void reset_attribute(std::uint32_t id) = 0;
    virtual attribute_map attributes() const = 0;
    virtual const abstract_property* find_attribute(std::uint32_t id) const = 0;
    // The meta type's own value, ignoring its bases.
    virtual const abstract_property* own_attribute(std::uint32_t id) const = 0;

    // Takes the hook; false (not taking it) when its kind already has an own
    // hook with the same id.
    virtual bool add_semantic(opf::semantic* hook) = 0;
    // Takes the hook as an own hook that runs in place of the inherited hook
    // of its kind with the same id: the merged list keeps the inherited hook's
    // position and holds this one there (it is appended when no base has the
    // id). Derived types inherit it in that place. False (not taking it) when
    // its kind already has an own hook with the same id.
    [[nodiscard]] virtual bool override_semantic(opf::semantic* hook) = 0;
    // Hooks of the kind, inherited and own, in run order; false when none.
    virtual bool semantics(int kind, std::vector<semantic_ptr>& out) const = 0;
    // The hook with the id among all kinds, kind 0 first.
    virtual opf::semantic* semantic(int hook_id) const = 0;
    // The merged table; null when the type has no hooks at all.
    virtual const semantics_table* all_semantics() const = 0;

    virtual void add_base(meta_object* base) = 0;
    virtual void remove_base(meta_object* base) = 0;
    virtual bool inherits_from(std::uint32_t id, bool recursive) const = 0;
    virtual std::vector<meta_object*> bases() const = 0;

    virtual void add_kind(std::uint32_t id) = 0;
    virtual const std::vector<std::uint32_t>& kinds() const = 0;
    // The kind ids this type adds itself, without its bases', ascending.
    virtual const std::vector<std::uint32_t>& own_kinds() const = 0;
    virtual bool is_kind_of(std::uint32_t id) const = 0;

    virtual void do_not_inherit_composition(std::uint32_t child_id) = 0;
    void do_not_inherit_child_type(std::uint32_t child_id) { do_not_inherit_composition(child_id); }
    virtual void do_not_inherit_property(std::uint32_t id) = 0;
    virtual void do_not_inherit_semantic(int hook_id) = 0;
    virtual bool composition_not_inherited(std::uint32_t child_id) const = 0;
    bool child_type_not_inherited(std::uint32_t child_id) const { return composition_not_inherited(child_id); }
    virtual bool property_not_inherited(std::uint32_t id) const = 0;
    virtual bool semantic_not_inherited(int hook_id) const = 0;

    bool is_user_defined() const { return id() > 49999; }
    virtual meta_model* owning_meta_model() const = 0;
};

// The application's meta types, or a model's own stand-ins for them.
class meta_model : public meta_base {
public:
    static constexpr std::uint32_t application_id = 0;
    static constexpr std::uint32_t instance_id = 1;

    meta_model(std::uint32_t id, const std::string& name, const std::string& definition);
    ~meta_model() override;

    // Ascending by id.
    const std::vector<opf::meta_object*>& meta_object_list() const { return meta_objects_; }
    std::vector<opf::meta_object*> meta_objects() const { return meta_objects_; }
    // The first in id order whose name equals the text exactly.
    opf::meta_object* meta_object_by_name(const std::string& name) const;
    opf::meta_object* meta_object(std::uint32_t id) const;
    // Null when the id is present.
    opf::meta_object* add_meta_object(std::uint32_t id, const std::string& name, const std::string& definition,
                                      const std::string& alternative_name);
    // Takes an existing meta object; null (not taking it) when its id is present.
    opf::meta_object* insert_meta_object(opf::meta_object* meta);

    void set_version(std::int32_t v) { version_ = v; }
    void set_minor_version(std::int32_t v) { minor_version_ = v; }
    std::int32_t version() const { return version_; }
    std::int32_t minor_version() const { return minor_version_; }

    // Deletes every meta object.
    void clear();

private:
    // Records a meta object just inserted into the list in the index.
    void index(opf::meta_object* meta);

    std::vector<opf::meta_object*> meta_objects_;  // owned
    // The same meta objects by id for ids below small_id_limit (meta_model.cpp),
    // null where none: every read and change of an object asks for its meta
    // type, and a search of the list costs a dependent load per step. Larger
    // ids (user-defined types) are searched in the list.
    std::vector<opf::meta_object*> by_small_id_;
    std::int32_t version_ = 0;
    std::int32_t minor_version_ = 0;
};

}  // namespace opf
