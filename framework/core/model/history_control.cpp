#include "opf_internal/history_control.h"

#include "history/messages.h"
#include "model/model_impl.h"

namespace opf::history_control {

std::uint32_t innermost_open_transaction(const model& m) {
    if (!m.in_transaction()) return 0;
    const auto* impl = dynamic_cast<const model_impl*>(&m);
    const tran_begin_message_impl* begin = impl ? impl->history_impl().innermost_open_begin() : nullptr;
    return begin ? begin->transaction_id() : 0;
}

tran_begin_message* undo_until(model& m, const tran_begin_message* stop) {
    auto* impl = dynamic_cast<model_impl*>(&m);
    if (!impl || !stop) return nullptr;
    message_history_impl& history = impl->history_impl();
    const std::int32_t undone = history.undone_count();
    tran_begin_message* reached = nullptr;
    for (;;) {
        // The undo depth must not end the run early.
        history.set_undone_count(0);
        impl->drop_last_delta();
        tran_begin_message_impl* begin = history.undo();
        if (!begin) break;
        if (tran_begin_message_impl* last = history.last_transaction())
            impl->set_current_transaction_id(last->transaction_id());
        if (static_cast<tran_begin_message*>(begin) == stop) {
            reached = begin;
            break;
        }
    }
    impl->drop_last_delta();
    history.set_undone_count(undone);
    return reached;
}

}  // namespace opf::history_control
