#pragma once
// The bracket around every undoable edit: opens a named transaction on a
// model; the edit is committed explicitly, or rolled back when the handle
// goes out of scope without a commit. The name is the undo text.
//
// Misuse (opening over an open handle, committing or rolling back a
// transaction that is not the current one) is reported to the user through
// the user notifier; nothing is thrown except the model's transaction-id
// limit error from the constructor and open.

#include <cstdint>
#include <string>

namespace opf {

class model;

class transaction_object {
public:
    transaction_object() = default;
    transaction_object(model* m, const std::string& name);
    ~transaction_object();
    transaction_object(const transaction_object&) = delete;
    transaction_object& operator=(const transaction_object&) = delete;

    void open(model* m, const std::string& name);
    // Ends the transaction when it is the current one. Answers false when
    // nothing was committed: the handle held nothing, the transaction had
    // already been closed, another transaction is current, or the
    // transaction was undone because a post-end-of-transaction hook refused.
    [[nodiscard]] bool commit();
    void rollback();
    std::string name() const { return name_; }
    std::uint32_t id() const { return id_; }
    bool is_open() const;
    // Forgets the transaction without closing it.
    void reset();

private:
    model* model_ = nullptr;
    std::uint32_t id_ = 0;
    std::string name_;
};

}  // namespace opf
