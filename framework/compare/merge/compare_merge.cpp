// Merge execution: carrying the actions the user chose from one side of the
// compare to the other, inside one transaction "Execute Compare Actions" of
// the receiving model (the model of the first action's target).

#include <memory>

#include "merge/compare_merge_run.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "opf_internal/history_control.h"

namespace opf {
namespace {

constexpr const char* merge_transaction_name = "Execute Compare Actions";

// Replaces every action that an expansion rule takes by what the rule makes
// of it, walk after walk, until a walk replaces nothing.
void expand_actions(const std::vector<std::unique_ptr<action_expansion_rule>>& registered,
                    std::vector<compare_action>& actions) {
    bool replaced = !registered.empty();
    while (replaced) {
        replaced = false;
        // The rules as they stand at the start of the walk: a rule that adds
        // rules must not pull the list out from under it.
        std::vector<action_expansion_rule*> rules;
        for (const auto& rule : registered) rules.push_back(rule.get());
        std::vector<compare_action> walked;
        walked.reserve(actions.size());
        for (const compare_action& action : actions) {
            action_expansion_rule* taker = nullptr;
            for (action_expansion_rule* rule : rules) {
                if (rule->applies(action)) {
                    taker = rule;
                    break;
                }
            }
            if (!taker) {
                walked.push_back(action);
                continue;
            }
            std::vector<compare_action> expanded;
            taker->expand(expanded);
            walked.insert(walked.end(), expanded.begin(), expanded.end());
            replaced = true;
        }
        actions.swap(walked);
    }
}

// What every way out of execute_actions does, exceptions from rules and
// hooks included: the action list goes; a transaction the execution opened
// and did not end is rolled back; and when the work was rolled back, the
// id-map entries it made are put back as they were.
class execution_scope {
public:
    execution_scope(compare_impl& engine, std::vector<compare_action>& actions)
        : engine_(engine), actions_(actions), keep_alive_(engine.weak_from_this().lock()) {
        engine_.merge_state().executing = true;
    }
    ~execution_scope() {
        engine_.merge_state().executing = false;
        if (!succeeded_) {
            // The report speaks of merges that answered true.
            engine_.merge_state().report = merge_report{};
            own_.rollback();
            if (receiving_ && transaction_id_ != 0 &&
                history_control::innermost_open_transaction(*receiving_) != transaction_id_)
                restore_id_map();
        }
        actions_.clear();
    }
    execution_scope(const execution_scope&) = delete;
    execution_scope& operator=(const execution_scope&) = delete;

    // Opens "Execute Compare Actions" unless the model is inside a
    // transaction already; false when it could not be opened.
    bool enter(model& receiving) {
        receiving_ = &receiving;
        engine_.merge_state().id_map_changes.clear();
        opened_ = !receiving.in_transaction();
        if (opened_) {
            own_.open(&receiving, merge_transaction_name);
            if (!own_.is_open()) return false;
        }
        transaction_id_ = history_control::innermost_open_transaction(receiving);
        return true;
    }
    bool opened() const { return opened_; }
    bool open() const { return own_.is_open(); }
    bool end() { return own_.commit(); }
    void succeed() { succeeded_ = true; }

private:
    void restore_id_map() {
        compare_id_map& ids = engine_.id_map();
        std::vector<compare_merge_state::id_map_change>& changes = engine_.merge_state().id_map_changes;
        for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
            ids.erase_key(it->left_id);
            ids.erase_value(it->right_id);
            if (it->left_was_mapped_to != 0) ids.insert(it->left_id, it->left_was_mapped_to);
            if (it->right_was_mapped_to != 0) ids.insert(it->right_was_mapped_to, it->right_id);
        }
        changes.clear();
    }

    compare_impl& engine_;
    std::vector<compare_action>& actions_;
    std::shared_ptr<compare_impl> keep_alive_;
    transaction_object own_;
    model* receiving_ = nullptr;
    std::uint32_t transaction_id_ = 0;
    bool opened_ = false;
    bool succeeded_ = false;
};

}  // namespace

merge_run::merge_run(compare_impl& engine, model& receiving)
    : engine_(engine),
      receiving_(receiving),
      state_(engine.merge_state()),
      rules_(engine.rules()),
      transaction_id_(history_control::innermost_open_transaction(receiving)) {}

bool merge_run::alive() const {
    return transaction_id_ == 0 || history_control::innermost_open_transaction(receiving_) == transaction_id_;
}

void merge_run::roll_back() {
    if (transaction_id_ != 0 && history_control::innermost_open_transaction(receiving_) == transaction_id_)
        receiving_.rollback_transaction();
}

bool compare_impl::execute_actions(bool post_process_in_callers_transaction) {
    // A rule that executes again from inside would run the list a second
    // time and clear it under the running execution.
    if (merge_.executing) return false;
    execution_scope scope(*this, actions_);
    merge_.report = merge_report{};
    if (actions_.empty()) {
        scope.succeed();
        return true;
    }
    expand_actions(rules_.action_expansion, actions_);
    model* receiving = !actions_.empty() && actions_.front().target ? actions_.front().target->model() : nullptr;
    if (!receiving || !scope.enter(*receiving)) return false;

    // What the actions queue lives in the merge state, which a transaction
    // begun on either model (by a rule or a hook) empties: the merge cannot
    // be finished then.
    const std::uint32_t generation = merge_.generation;
    const auto state_kept = [&] { return merge_.generation == generation; };
    if (!run_actions(receiving) || !state_kept()) return false;
    // Post-processing resolves what the actions queued: the source is on the
    // left when the right model receives.
    const bool source_is_left = receiving == right_model();
    if (scope.opened()) {
        if (!scope.open() || !post_process(source_is_left, receiving) || !state_kept() || !scope.open()) return false;
        // A post-end-of-transaction hook that refuses takes the whole
        // transaction back.
        if (!scope.end()) return false;
    } else if (post_process_in_callers_transaction && (!post_process(source_is_left, receiving) || !state_kept())) {
        return false;
    }
    scope.succeed();
    if (executed_actions_rule* rule = rules_.executed_actions.get()) rule->do_it(actions_);
    return true;
}

bool compare_impl::run_actions(model* receiving_model) {
    if (!receiving_model) return false;
    const std::shared_ptr<compare_impl> keep_alive = weak_from_this().lock();
    merge_run run(*this, *receiving_model);
    // By index, on a copy of each action: a rule may add actions meanwhile.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        compare_action action = actions_[i];
        const bool done = run.run_action(action);
        if (i < actions_.size()) {
            actions_[i].new_id = action.new_id;
            actions_[i].deleted_id = action.deleted_id;
        }
        if (done) continue;
        if (action.kind >= compare_action_kind::set_value && action.kind <= compare_action_kind::set_value_again)
            run.roll_back();
        return false;
    }
    return true;
}

bool compare_impl::post_process(bool left_side, model* m) {
    if (!m) return false;
    const std::shared_ptr<compare_impl> keep_alive = weak_from_this().lock();
    merge_run run(*this, *m);
    return run.post_process(left_side);
}

bool compare_impl::post_processing(bool left_side, model* m) {
    if (!m) return false;
    const std::shared_ptr<compare_impl> keep_alive = weak_from_this().lock();
    merge_run run(*this, *m);
    return run.post_processing(left_side);
}

}  // namespace opf
