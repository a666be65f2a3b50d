#pragma once
// NBXSelectFromRelation: what a select reads from. Its parent table is the
// table or view read, its name the alias the select's texts use; a name the
// system made follows the parent's name. No view may read from itself.

#include <string>

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Select From (43).
class NBXSelectFromRelation {
public:
    NBXSelectFromRelation() = delete;

    static bool isSelectFromRelation(const opf::object* o);
    // The select-from stops observing its parent table when it does.
    [[nodiscard]] static bool stopObservingParentTable(opf::object* select_from);
    // False when `view` already depends on `parent` (the parent is the view
    // itself, or reads from it through select-from relations, however far
    // round): the view would read from itself. The host is told through
    // exception type 2 with the parent, the view and the views on the way;
    // without a host the cycle is refused all the same.
    [[nodiscard]] static bool checkIllegalCycle(opf::object* parent, opf::object* view);
    // The parent table's name, made unique among the select's other
    // select-froms with "_0", "_1", ... (letters compared ignoring case);
    // empty without a parent table or an owner.
    static std::string uniqueName(const opf::object* select_from);
    // After the parent table was set: observes it, takes its name while the
    // name is generated, is listed by the parent and drawn where both ends
    // are, and the select's texts are parsed again (or marked for it).
    [[nodiscard]] static bool onParentTableSet(opf::object* select_from, opf::object* new_parent);

    class ns_post_prop_set;
    class ns_pre_prop_set;
    class ns_post_set_owner;
    class ns_pre_set_owner;
    class ns_update;
};

class NBXSelectFromRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSelectFromRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSelectFromRelation::ns_post_set_owner final : public domain_hook<opf::post_set_owner_semantic, 14305> {
public:
    bool do_it(opf::object* o, opf::object* new_owner, opf::object* old_owner) override;
};

class NBXSelectFromRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 14306> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

class NBXSelectFromRelation::ns_update final : public domain_hook<opf::update_semantic, 14307> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::views
