#pragma once
// The paste rules: how a pasted object meets what its owner already holds.
// Each answers an NBXCopier::Decision and keeps the object it chose for
// decisions 2 and 4 until its next call. Rules that look at the copy hold
// the copier they are registered on (none in a merge); the relation rules
// of a merge hold the compare's id maps.

#include "nbx/copier.h"
#include "opf/copier.h"
#include "opf/copy_rules.h"

namespace nbx {
namespace paste_rules_detail {

// The chosen object and the clone every paste rule shares.
template <class Derived>
class chosen_object_rule : public opf::paste_rule {
public:
    opf::object* result_object() const override { return chosen_; }
    opf::paste_rule* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

protected:
    int choose(opf::object* o, int decision) {
        chosen_ = o;
        return decision;
    }
    opf::object* chosen_ = nullptr;
};

// A rule that may look at the copier the objects come from.
template <class Derived>
class copier_rule : public chosen_object_rule<Derived> {
public:
    explicit copier_rule(const opf::copier* copier) : copier_(copier) {}
    const opf::copier* copier() const { return copier_; }

protected:
    const opf::copier* copier_;
};

// The simple rules: a decision from the call's arguments alone.
#define NBX_PLAIN_PASTE_RULE(name)                                                                                   \
    class NBXCopier::name final : public paste_rules_detail::chosen_object_rule<NBXCopier::name> {                   \
    public:                                                                                                          \
        int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,                           \
                  const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override; \
    };

}  // namespace paste_rules_detail

NBX_PLAIN_PASTE_RULE(drawable_paste_rule)
NBX_PLAIN_PASTE_RULE(index_paste_rule)
NBX_PLAIN_PASTE_RULE(index_member_paste_rule)
NBX_PLAIN_PASTE_RULE(key_constraint_paste_rule)
NBX_PLAIN_PASTE_RULE(view_relation_paste_rule)
NBX_PLAIN_PASTE_RULE(select_paste_rule)
NBX_PLAIN_PASTE_RULE(view_column_paste_rule)
NBX_PLAIN_PASTE_RULE(column_paste_rule)
NBX_PLAIN_PASTE_RULE(singleton_paste_rule)
NBX_PLAIN_PASTE_RULE(table_expression_paste_rule)
NBX_PLAIN_PASTE_RULE(deep_inh_paste_rule)
NBX_PLAIN_PASTE_RULE(attribute_object_paste_rule)
NBX_PLAIN_PASTE_RULE(oracle_lob_storage_paste_rule)
NBX_PLAIN_PASTE_RULE(computed_column_paste_rule)
NBX_PLAIN_PASTE_RULE(oracle_partition_paste_rule)

#undef NBX_PLAIN_PASTE_RULE

// Schemas, tablespaces, clusters, valid values lists, languages and the
// templates that are not graphics templates: a same-named one of the target
// stands for the copy.
class NBXCopier::referenced_object_paste_rule final
    : public paste_rules_detail::copier_rule<NBXCopier::referenced_object_paste_rule> {
public:
    referenced_object_paste_rule(const opf::copier* copier, int decision) : copier_rule(copier), decision_(decision) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;
    int defaultDecision() const { return decision_; }

private:
    int decision_;
};

// Graphics templates: a built-in one stands for the target's template of its type.
class NBXCopier::drawable_domain_paste_rule final
    : public paste_rules_detail::copier_rule<NBXCopier::drawable_domain_paste_rule> {
public:
    drawable_domain_paste_rule(const opf::copier* copier, int decision) : copier_rule(copier), decision_(decision) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;
    int defaultDecision() const { return decision_; }

private:
    int decision_;
};

// Types: a same-named Type of another model must agree with the copy, or
// the paste is aborted with a message.
class NBXCopier::type_paste_rule final : public paste_rules_detail::copier_rule<NBXCopier::type_paste_rule> {
public:
    explicit type_paste_rule(const opf::copier* copier) : copier_rule(copier) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;
};

class NBXCopier::table_paste_rule final : public paste_rules_detail::copier_rule<NBXCopier::table_paste_rule> {
public:
    explicit table_paste_rule(const opf::copier* copier) : copier_rule(copier) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;
};

class NBXCopier::view_paste_rule final : public paste_rules_detail::copier_rule<NBXCopier::view_paste_rule> {
public:
    explicit view_paste_rule(const opf::copier* copier) : copier_rule(copier) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;
};

class NBXCopier::relation_paste_rule final
    : public paste_rules_detail::chosen_object_rule<NBXCopier::relation_paste_rule> {
public:
    explicit relation_paste_rule(const IdMap* ids = nullptr) : ids_(ids) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;

private:
    const IdMap* ids_;
};

class NBXCopier::reference_pair_paste_rule final
    : public paste_rules_detail::chosen_object_rule<NBXCopier::reference_pair_paste_rule> {
public:
    reference_pair_paste_rule(const IdMap* first = nullptr, const IdMap* second = nullptr)
        : first_(first), second_(second) {}
    int do_it(opf::object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<opf::object*>& inherits_from, bool last_pass, std::uint32_t source_id) override;

private:
    const IdMap* first_;
    const IdMap* second_;
};

}  // namespace nbx
