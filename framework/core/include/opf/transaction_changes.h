#pragma once
// What the last outermost transaction of a model's history changed, read
// from the history's own records. A reader that hears an undo or a redo
// only by its brackets (no hook runs while the history replays) learns
// which objects it touched, at the cost of the transaction rather than of
// the model, and without a message being made for each mark of a run.

#include <cstdint>
#include <functional>

namespace opf {

class model;
class object;

struct recorded_change {
    std::uint32_t kind = 0;         // a message_kind
    object* subject = nullptr;      // the object the change is about
    std::uint32_t property_id = 0;  // of a change of a property (or of its mark)
};

// Calls `f` with each change of the transaction of id `transaction_id`,
// newest first (its brackets and those of the transactions inside it left
// out), when that transaction is outermost, closed and the last of the
// history. False, without a call, when it is not.
bool for_each_change_of_last_transaction(const model& m, std::uint32_t transaction_id,
                                         const std::function<void(const recorded_change&)>& f);

}  // namespace opf
