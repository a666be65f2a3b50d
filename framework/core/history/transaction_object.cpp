#include "opf/transaction_object.h"
#include "opf/open_transaction.h"

#include "history/messages.h"
#include "model/model_impl.h"

#include "opf/message.h"
#include "opf/model.h"
#include "opf/notifier.h"

namespace opf {
namespace {

// Misuse of a transaction handle is a programming error that the user can
// only report; every diagnostic ends with that request.
void report_misuse(const std::string& line) {
    notify_user(line +
                "\nPlease report this message to technical support, together with what you were doing when it "
                "came up.");
}

// The model's innermost open transaction, or null when none is open.
tran_begin_message* innermost_open(model& m) { return innermost_transaction(m); }

// True when the innermost open transaction holds no change yet.
bool innermost_is_empty(model& m, const tran_begin_message* begin) {
    const std::uint32_t size = m.history_size();
    return size > 0 && m.history_message_kind(size - 1) == message_kind::tran_begin &&
           m.history_message(size - 1) == static_cast<const message*>(begin);
}

}  // namespace

tran_begin_message* innermost_transaction(model& m, std::uint32_t* index) {
    if (!m.in_transaction()) return nullptr;
    return static_cast<model_impl&>(m).history_impl().innermost_open_begin(index);
}

transaction_object::transaction_object(model* m, const std::string& name) : model_(m), name_(name) {
    if (!model_) return;
    if (tran_begin_message* begin = model_->begin_transaction(name_))
        id_ = begin->transaction_id();
    else
        model_ = nullptr;
}

transaction_object::~transaction_object() {
    try {
        rollback();
    } catch (...) {
        // A destructor lets nothing escape; a failing rollback leaves the
        // transaction open, which the next outermost operation reports.
    }
}

void transaction_object::open(model* m, const std::string& name) {
    if (model_) {
        report_misuse("Trying to open new transaction " + name + ". But there is already an open transaction " + name_ +
                      " !");
        rollback();
    }
    model_ = m;
    name_ = name;
    if (!model_) return;
    if (tran_begin_message* begin = model_->begin_transaction(name_))
        id_ = begin->transaction_id();
    else
        model_ = nullptr;
}

bool transaction_object::commit() {
    if (!model_) return false;
    tran_begin_message* current = innermost_open(*model_);
    if (!current) {
        report_misuse("Trying to commit transaction " + name_ + ". But the transaction has already been closed!");
        model_ = nullptr;
        id_ = 0;
        return false;
    }
    if (current->transaction_id() != id_) {
        report_misuse("Trying to commit transaction " + name_ + ". But the current transaction is " + current->name() +
                      "!");
        return false;
    }
    // An empty transaction leaves nothing behind and still counts as done; a
    // null end otherwise means a hook refused and the transaction was undone.
    const bool empty = innermost_is_empty(*model_, current);
    const bool ended = model_->end_transaction() != nullptr;
    model_ = nullptr;
    id_ = 0;
    return ended || empty;
}

void transaction_object::rollback() {
    if (!model_) return;
    tran_begin_message* current = innermost_open(*model_);
    if (!current) return;
    if (current->transaction_id() == id_) {
        model_->rollback_transaction();
    } else if (model_->find_transaction(id_)) {
        report_misuse("Trying to rollback transaction " + name_ + ". But the current transaction is " +
                      current->name() + "!");
    }
    model_ = nullptr;
    id_ = 0;
}

bool transaction_object::is_open() const {
    if (!model_) return false;
    tran_begin_message* current = innermost_open(*model_);
    return current && current->transaction_id() == id_;
}

void transaction_object::reset() {
    model_ = nullptr;
    id_ = 0;
}

}  // namespace opf
