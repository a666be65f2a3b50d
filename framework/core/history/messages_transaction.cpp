// The message root, and the transaction and model messages.

#include "history/messages.h"
#include "objects/object_impl.h"
#include "opf/framework.h"

namespace opf {

// Every object is an object_impl, a plain derived class of the interface.
object_impl* message_impl::impl() const { return static_cast<object_impl*>(object_); }

void message_impl::send() {
    if (object_) static_cast<subject&>(*object_).notify(*this);
}

void message_impl::send(const message& other) const {
    if (object_) static_cast<subject&>(*object_).notify(other);
}

model_close_message_impl::model_close_message_impl(opf::object* model_root)
    : message_impl(message_kind::model_close, model_root) {}

opf::model* model_close_message_impl::model() const { return object_ ? object_->model() : nullptr; }

// Begin and end bracket a transaction. Replays of an outermost transaction
// are bracketed for observers by a begin first and an end last; nested
// brackets send nothing.

tran_begin_message_impl::tran_begin_message_impl(opf::object* model_root, std::uint32_t transaction_id,
                                                 std::string name)
    : message_impl(message_kind::tran_begin, model_root), transaction_id_(transaction_id), name_(std::move(name)) {}

message* tran_begin_message_impl::end_message() const { return end_; }

bool tran_begin_message_impl::redo() {
    if (level_ == 0) {
        flag_a_ = false;
        send();
    }
    return true;
}

bool tran_begin_message_impl::undo() {
    if (level_ == 0) {
        tran_end_message_impl inverse(object_);
        inverse.set_flag_a(false);
        send(inverse);
    }
    return true;
}

tran_end_message_impl::tran_end_message_impl(opf::object* model_root)
    : message_impl(message_kind::tran_end, model_root) {}

std::uint32_t tran_end_message_impl::transaction_id() const { return begin_ ? begin_->transaction_id() : 0; }

bool tran_end_message_impl::redo() {
    if (level_ == 0) {
        flag_a_ = false;
        send();
    }
    return true;
}

bool tran_end_message_impl::undo() {
    if (level_ == 0) {
        tran_begin_message_impl inverse(object_, transaction_id(), std::string());
        inverse.set_flag_a(false);
        send(inverse);
    }
    return true;
}

tran_rollback_message_impl::tran_rollback_message_impl(opf::object* model_root, bool discarded,
                                                       tran_begin_message_impl* begin)
    : message_impl(message_kind::tran_rollback, model_root), discarded_(discarded), begin_(begin) {}

std::uint32_t tran_rollback_message_impl::transaction_id() const { return begin_ ? begin_->transaction_id() : 0; }

}  // namespace opf
