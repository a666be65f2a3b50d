#pragma once
// One named edit of the model: the transaction commits only what the model
// accepted; a refusal (the edit answers false, or the end of the
// transaction is refused) rolls everything back, and the answer says so.

#include <string>
#include <utility>

#include "opf/transaction_object.h"

namespace qm::pages::partitioning {

template <class Edit>
bool editInTransaction(opf::model* model, const std::string& name, Edit&& edit) {
    if (model == nullptr) return false;
    opf::transaction_object transaction(model, name);
    if (!std::forward<Edit>(edit)()) return false;  // rolled back as the handle goes
    return transaction.commit();
}

}  // namespace qm::pages::partitioning
