#pragma once
// The stand-in for one application meta type in a model's own meta model.
// Until the model gives the type a meta property of its own (a user-defined
// property), the proxy answers every question from the application meta
// type; the first change to its properties makes, once, a model-local meta
// type that derives from the application type and carries the change, and
// the proxy answers from that one from then on. Other models, and the
// application meta model, never see the change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "meta/meta_name_match.h"
#include "opf/meta_model.h"
#include "opf/observer.h"

namespace opf {

class meta_object_impl;

class meta_object_proxy final : public meta_object, public observer_impl {
public:
    // Starts observing `target`, an application meta type; `instance_meta_model`
    // holds the proxy and is where composition children are looked up.
    meta_object_proxy(meta_object& target, meta_model& instance_meta_model);
    ~meta_object_proxy() override;

    // The meta type reads are forwarded to: the application type, or the
    // model-local type once one was made.
    meta_object& target() const { return *target_; }
    // True once the proxy has made (and owns) its model-local meta type.
    bool owns_target() const { return owned_target_ != nullptr; }

    std::string name() const override;
    std::string display_name() const override;
    std::string definition() const override;
    std::uint32_t id() const override;

    void set_abstract(bool abstract) override;
    bool is_abstract() const override;
    bool is_base_of(std::uint32_t id) const override;

    std::vector<meta_property*> properties() const override;
    const std::vector<meta_property*>& all_properties() const override;
    meta_property* add_property(std::uint32_t id) override;
    meta_property* add_property(std::uint32_t id, const std::string& name, std::uint32_t datatype,
                                const std::string& definition) override;
    meta_property* property_by_name(const std::string& name) const override;
    meta_property* property(std::uint32_t id) const override;
    meta_property* override_property(std::uint32_t id) override;
    bool remove_property(std::uint32_t id) override;
    meta_property* insert_property(meta_property* property) override;

    std::vector<meta_composition*> compositions() const override;
    const std::vector<meta_composition*>& all_compositions() const override;
    meta_composition* add_composition(std::uint32_t child_id, const std::string& name,
                                      const std::string& definition) override;
    using meta_object::add_composition;
    meta_composition* composition_by_name(const std::string& name) const override;
    meta_composition* composition(std::uint32_t child_id) const override;
    meta_composition* composition_by_display_name(const std::string& name) const override;

    std::shared_ptr<abstract_property> attribute_value(std::uint32_t id) const override;
    void set_attribute(std::uint32_t id, const abstract_property& value) override;
    bool remove_attribute(std::uint32_t id) override;
    void reset_attribute(std::uint32_t id) override;
    attribute_map attributes() const override;
    const abstract_property* find_attribute(std::uint32_t id) const override;
    const abstract_property* own_attribute(std::uint32_t id) const override;

    bool add_semantic(opf::semantic* hook) override;
    bool override_semantic(opf::semantic* hook) override;
    bool semantics(int kind, std::vector<semantic_ptr>& out) const override;
    opf::semantic* semantic(int hook_id) const override;
    const semantics_table* all_semantics() const override;

    void add_base(meta_object* base) override;
    void remove_base(meta_object* base) override;
    bool inherits_from(std::uint32_t id, bool recursive) const override;
    std::vector<meta_object*> bases() const override;

    void add_kind(std::uint32_t id) override;
    const std::vector<std::uint32_t>& kinds() const override;
    const std::vector<std::uint32_t>& own_kinds() const override;
    bool is_kind_of(std::uint32_t id) const override;

    void do_not_inherit_composition(std::uint32_t child_id) override;
    void do_not_inherit_property(std::uint32_t id) override;
    void do_not_inherit_semantic(int hook_id) override;
    bool composition_not_inherited(std::uint32_t child_id) const override;
    bool property_not_inherited(std::uint32_t id) const override;
    bool semantic_not_inherited(int hook_id) const override;

    // The instance meta model that holds the proxy.
    meta_model* owning_meta_model() const override { return instance_meta_model_; }

    // The target changed what it shows: the composition wrappers and the
    // property lists go, to be made again on the next question.
    bool notify(subject& sender, const message& msg) override;

private:
    // Makes the model-local meta type on the first change to the proxy's
    // properties; later calls do nothing.
    meta_object& materialized_target();
    void observe(meta_object& type);
    void stop_observing(meta_object& type);
    const std::vector<meta_composition*>& wrappers() const;
    void drop_wrappers();
    void drop_computed_lists();

    // The application meta type. What the type itself declares (abstract
    // flag, bases, inheritance exclusions, hooks, compositions) is answered
    // from here: the model-local type declares none of it, and, deriving
    // from the application type, would not see what that type keeps from
    // its derived types.
    meta_object* application_type_;
    meta_object* target_;
    meta_model* instance_meta_model_;
    std::unique_ptr<meta_object_impl> owned_target_;
    // Compositions whose children are looked up in the instance meta model,
    // ascending by child id; owned.
    mutable std::vector<meta_composition*> wrappers_;
    mutable bool wrappers_made_ = false;
    // The first wrapper with each name, for composition_by_name.
    mutable meta_name_index<meta_composition> wrapper_names_;

    // Once model-local: the model's own meta properties (declaration order),
    // then the application type's full list without the ids they hide.
    struct property_lists {
        bool valid = false;
        std::vector<meta_property*> ordered;
        std::vector<meta_property*> by_id;
    };
    const property_lists& model_local_properties() const;
    // property() once the proxy owns its model-local type.
    [[gnu::noinline]] meta_property* model_local_property(std::uint32_t id) const;
    mutable property_lists properties_;
};

}  // namespace opf
