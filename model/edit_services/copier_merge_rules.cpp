// NBXCopier::registerMergeRules: the copier's paste rules on a compare
// engine, so that merging a difference pastes objects as a paste would.
// The engine asks its own kinds of rule; each wrapper here hands the call
// on to the paste rule it holds.

#include <memory>
#include <utility>
#include <vector>

#include "edit_services/copier_rule_set.h"
#include "nbx/copier.h"
#include "opf/compare.h"
#include "opf/compare_rules.h"

namespace nbx {
namespace {

// A paste rule asked when the merge creates an object.
class merge_create_by_paste_rule final : public opf::object_create_rule {
public:
    explicit merge_create_by_paste_rule(const opf::paste_rule& rule) : rule_(rule.clone()) {}
    merge_create_by_paste_rule(const merge_create_by_paste_rule& other) : rule_(other.rule_->clone()) {}
    std::int32_t do_it(opf::object* owner, std::uint32_t type, const opf::property_map& values,
                       const std::vector<opf::object*>& inherits_from, bool second_pass,
                       std::uint32_t source_id) override {
        opf::paste_values copied;
        for (const auto& [id, value] : values)
            copied.emplace(id, value != nullptr ? std::unique_ptr<opf::abstract_property>(value->clone()) : nullptr);
        return rule_->do_it(owner, type, copied, inherits_from, second_pass, source_id);
    }
    opf::object* created_object() const override { return rule_->result_object(); }
    opf::object_create_rule* clone() const override { return new merge_create_by_paste_rule(*this); }

private:
    std::unique_ptr<opf::paste_rule> rule_;
};

// A property paste rule: any answer but "set now" keeps the value pending.
class merge_deferred_by_paste_rule final : public opf::deferred_property_rule {
public:
    explicit merge_deferred_by_paste_rule(const opf::property_paste_rule& rule) : rule_(rule.clone()) {}
    merge_deferred_by_paste_rule(const merge_deferred_by_paste_rule& other) : rule_(other.rule_->clone()) {}
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* value,
               bool second_pass) override {
        return rule_->do_it(o, property_id, value, second_pass) != opf::property_paste_answer::set;
    }
    opf::deferred_property_rule* clone() const override { return new merge_deferred_by_paste_rule(*this); }

private:
    std::unique_ptr<opf::property_paste_rule> rule_;
};

class merge_child_order_by_paste_rule final : public opf::child_order_rule {
public:
    explicit merge_child_order_by_paste_rule(const opf::object_order_rule& rule) : rule_(rule.clone()) {}
    merge_child_order_by_paste_rule(const merge_child_order_by_paste_rule& other) : rule_(other.rule_->clone()) {}
    bool do_it(opf::object* owner, std::uint32_t child_type,
               const std::vector<std::pair<opf::object*, std::int32_t>>& positions) override {
        opf::positioned_children children;
        children.reserve(positions.size());
        for (const auto& [child, position] : positions)
            children.emplace_back(child, static_cast<std::uint32_t>(position < 0 ? 0 : position));
        return rule_->do_it(owner, child_type, children);
    }
    opf::child_order_rule* clone() const override { return new merge_child_order_by_paste_rule(*this); }

private:
    std::unique_ptr<opf::object_order_rule> rule_;
};

class merge_post_process_by_end_rule final : public opf::post_process_rule {
public:
    explicit merge_post_process_by_end_rule(const opf::end_transaction_rule& rule) : rule_(rule.clone()) {}
    merge_post_process_by_end_rule(const merge_post_process_by_end_rule& other) : rule_(other.rule_->clone()) {}
    bool do_it(opf::model& receiving_model) override { return rule_->do_it(&receiving_model); }
    opf::post_process_rule* clone() const override { return new merge_post_process_by_end_rule(*this); }

private:
    std::unique_ptr<opf::end_transaction_rule> rule_;
};

class merge_registrar final : public copier_rule_set::registrar {
public:
    explicit merge_registrar(opf::compare& engine) : engine_(engine) {}
    void pasteRule(std::uint32_t type, const opf::paste_rule& rule) override {
        engine_.set_object_create_rule(type, merge_create_by_paste_rule(rule));
    }
    void propertyPasteRule(std::uint32_t type, const opf::property_paste_rule& rule) override {
        engine_.set_deferred_property_rule(type, merge_deferred_by_paste_rule(rule));
    }
    void orderRule(std::uint32_t owner_type, std::uint32_t child_type, const opf::object_order_rule& rule) override {
        engine_.set_child_order_rule(owner_type, child_type, merge_child_order_by_paste_rule(rule));
    }
    void endTransactionRule(const opf::end_transaction_rule& rule) override {
        engine_.set_post_process_rule(merge_post_process_by_end_rule(rule));
    }

private:
    opf::compare& engine_;
};

}  // namespace

void NBXCopier::registerMergeRules(opf::compare& engine, const IdMap* leftToRight, const IdMap* rightToLeft) {
    merge_registrar to(engine);
    copier_rule_set::setting how;
    how.leftToRight = leftToRight;
    how.rightToLeft = rightToLeft;
    how.merge = true;
    copier_rule_set::registerPasteRules(to, how);
    copier_rule_set::registerOrderAndEndRules(to, how);
}

}  // namespace nbx
