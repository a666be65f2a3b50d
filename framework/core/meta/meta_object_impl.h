#pragma once
// The meta types of the application meta model (and the model-local meta
// types that user-defined properties create).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "meta/meta_name_match.h"
#include "opf/meta_model.h"

namespace opf {

class meta_object_impl final : public meta_object, public meta_base {
public:
    meta_object_impl(std::uint32_t id, meta_model* owner);
    meta_object_impl(std::uint32_t id, meta_model* owner, const std::string& name, const std::string& definition,
                     const std::string& alternative_name);
    ~meta_object_impl() override;

    std::string name() const override { return meta_base::name(); }
    std::string display_name() const override;
    std::string definition() const override { return meta_base::definition(); }
    std::uint32_t id() const override { return meta_base::id(); }

    void set_abstract(bool abstract) override { abstract_ = abstract; }
    bool is_abstract() const override { return abstract_; }
    bool is_base_of(std::uint32_t id) const override;

    std::vector<meta_property*> properties() const override { return all_properties(); }
    const std::vector<meta_property*>& all_properties() const override;
    meta_property* add_property(std::uint32_t id) override;
    meta_property* add_property(std::uint32_t id, const std::string& name, std::uint32_t datatype,
                                const std::string& definition) override;
    meta_property* property_by_name(const std::string& name) const override;
    meta_property* property(std::uint32_t id) const override;
    meta_property* override_property(std::uint32_t id) override;
    bool remove_property(std::uint32_t id) override;
    meta_property* insert_property(meta_property* property) override;

    std::vector<meta_composition*> compositions() const override { return all_compositions(); }
    const std::vector<meta_composition*>& all_compositions() const override;
    meta_composition* add_composition(std::uint32_t child_id, const std::string& name,
                                      const std::string& definition) override;
    using meta_object::add_composition;
    meta_composition* composition_by_name(const std::string& name) const override;
    meta_composition* composition(std::uint32_t child_id) const override;
    meta_composition* composition_by_display_name(const std::string& name) const override;

    std::shared_ptr<abstract_property> attribute_value(std::uint32_t id) const override {
        return meta_base::attribute_value(id);
    }
    void set_attribute(std::uint32_t id, const abstract_property& value) override {
        meta_base::set_attribute(id, value);
    }
    bool remove_attribute(std::uint32_t id) override { return meta_base::remove_attribute(id); }
    void reset_attribute(std::uint32_t id) override { meta_base::reset_attribute(id); }
    attribute_map attributes() const override { return meta_base::attributes(); }
    const abstract_property* find_attribute(std::uint32_t id) const override { return meta_base::find_attribute(id); }
    const abstract_property* own_attribute(std::uint32_t id) const override { return meta_base::own_attribute(id); }

    bool add_semantic(opf::semantic* hook) override;
    bool override_semantic(opf::semantic* hook) override;
    bool semantics(int kind, std::vector<semantic_ptr>& out) const override;
    opf::semantic* semantic(int hook_id) const override;
    const semantics_table* all_semantics() const override;

    void add_base(meta_object* base) override;
    void remove_base(meta_object* base) override;
    bool inherits_from(std::uint32_t id, bool recursive) const override;
    std::vector<meta_object*> bases() const override { return bases_; }

    void add_kind(std::uint32_t id) override;
    const std::vector<std::uint32_t>& kinds() const override;
    const std::vector<std::uint32_t>& own_kinds() const override { return own_kinds_; }
    bool is_kind_of(std::uint32_t id) const override;

    void do_not_inherit_composition(std::uint32_t child_id) override;
    void do_not_inherit_property(std::uint32_t id) override;
    void do_not_inherit_semantic(int hook_id) override;
    bool composition_not_inherited(std::uint32_t child_id) const override;
    bool property_not_inherited(std::uint32_t id) const override;
    bool semantic_not_inherited(int hook_id) const override;

    meta_model* owning_meta_model() const override { return owner_; }

    // A base changed: forget everything computed and pass the notice on.
    bool notify(subject& sender, const message& msg) override;
    // As a subject, notifying is the base's own.
    using subject_impl::notify;

private:
    void clear_property_caches();
    void clear_composition_caches();
    void clear_all_caches();
    // Sets the merged hook table aside (see retired_semantics_) for the next
    // all_semantics to build afresh.
    void retire_semantics_cache();
    bool attach_semantic(opf::semantic* hook, bool in_place_of_inherited);
    bool runs_in_place_of_inherited(const opf::semantic& hook) const;

    meta_model* owner_;
    bool abstract_ = false;
    std::vector<meta_property*> own_properties_;         // declaration order
    std::vector<meta_property*> properties_by_id_;       // owning, ascending by id
    std::vector<meta_composition*> own_compositions_;    // declaration order
    std::vector<meta_composition*> compositions_by_id_;  // owning, ascending by id
    std::unique_ptr<semantics_table> own_semantics_;
    // (kind, id) of the own hooks that take the place of an inherited one.
    std::vector<std::pair<int, int>> in_place_semantics_;
    std::vector<std::uint32_t> own_kinds_;  // ascending, unique
    std::vector<meta_object*> bases_;
    std::vector<std::uint32_t> uninherited_compositions_;
    std::vector<std::uint32_t> uninherited_properties_;
    std::vector<int> uninherited_semantics_;

    struct property_lists {
        bool valid = false;
        std::vector<meta_property*> ordered;
        std::vector<meta_property*> by_id;
        // The ids of by_id, entry for entry: a look-up searches them side by
        // side in a few cache lines instead of reading a property per step.
        std::vector<std::uint32_t> ids;
        // For the registered ids (the small ones), the position in by_id
        // plus one, 0 for none, so that the look-up asked on every read and
        // every hook's question is one load; larger ids are searched.
        std::vector<std::uint16_t> slot_of_small_id;
        // For property_by_name, which templates ask for every property they
        // read: the first of by_id with each name.
        meta_name_index<meta_property> by_name;
    };
    struct composition_lists {
        bool valid = false;
        std::vector<meta_composition*> ordered;
        std::vector<meta_composition*> by_id;
        // For composition_by_name, which templates ask for the children of
        // a type: the first of by_id with each name.
        meta_name_index<meta_composition> by_name;
    };
    mutable property_lists property_cache_;
    mutable composition_lists composition_cache_;
    // Fills slot_of_small_id from ids.
    static void index_small_property_ids(property_lists& lists);
    // property() for an id without a slot, or before the lists are made.
    [[gnu::noinline]] meta_property* property_not_in_slots(std::uint32_t id) const;
    mutable std::unique_ptr<semantics_table> semantics_cache_;
    // The tables handed out before a change made a new one: every object
    // keeps the table of its type from the time it was made, so none may
    // go before the type does. A rebuild that comes out equal to the last
    // of them takes it back instead of keeping a copy.
    mutable std::vector<std::unique_ptr<semantics_table>> retired_semantics_;
    mutable bool semantics_valid_ = false;
    mutable std::vector<std::uint32_t> kinds_cache_;
    mutable bool kinds_valid_ = false;
    // The ids of every type along the bases, ascending: asked whether a type
    // derives from another for every new object, which a walk of the bases
    // answers slowly.
    const std::vector<std::uint32_t>& ancestor_ids() const;
    mutable std::vector<std::uint32_t> ancestors_cache_;
    mutable bool ancestors_valid_ = false;
};

}  // namespace opf
