#include "opf/transaction_changes.h"

#include "history/mark_runs.h"
#include "history/message_history_impl.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "opf/message.h"

namespace opf {

bool for_each_change_of_last_transaction(const model& m, std::uint32_t transaction_id,
                                         const std::function<void(const recorded_change&)>& f) {
    const message_history_impl& history = static_cast<const model_impl&>(m).history_impl();
    const tran_begin_message_impl* begin = history.last_transaction();
    if (begin == nullptr || begin->level() != 0 || begin->transaction_id() != transaction_id) return false;
    const std::span<message_impl* const> entries = history.messages();
    // The last entry is the end: the changes lie between it and the begin.
    for (auto at = entries.rbegin() + 1; at != entries.rend() && *at != begin; ++at) {
        const message_impl& entry = **at;
        const std::uint32_t kind = entry.kind();
        if (kind == mark_run_message_impl::run_kind) {
            const auto& run = static_cast<const mark_run_message_impl&>(entry);
            for (std::uint32_t k = run.size(); k-- > 0;)
                f({message_kind::property_set_not_inheritable, run.object(), run.property_at(k)});
            continue;
        }
        if (kind == message_kind::tran_begin || kind == message_kind::tran_end) continue;
        const property_change_message* change = entry.as_property_change();
        f({kind, entry.object(), change != nullptr ? change->property_id() : 0});
    }
    return true;
}

}  // namespace opf
