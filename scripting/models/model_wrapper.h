#pragma once
// TPXModel: a script's handle on one open model. It names the model by its
// GUID only and looks it up on every call, so it outlives the model without
// harm (every member then answers empty). Scripts change a model through the
// transactions they open here; only the transactions opened through this
// wrapper count as its own for ending, rolling back, undo and redo, and
// those still open when the wrapper goes are rolled back.
//
// What would ask or tell the user (a refused transaction, undo with open
// transactions) goes to the domain's message-box handler.

#include <memory>
#include <string>
#include <vector>

#include "opf/guid.h"
#include "qm/automation/dispatch_object.h"

namespace opf {
class model;
class transaction_object;
}  // namespace opf

namespace tpx {

class TPXModel final : public qm::automation::DispatchObject {
public:
    // A wrapper of the model with that GUID, open or not.
    static qm::automation::Ref<TPXModel> Create(const opf::guid& modelId);
    // A wrapper of a model just read from a file or from bytes; null for
    // null. A wrapper finds its model by GUID, and a model read from a copy
    // of one that is open carries the open one's GUID: the new model takes
    // a GUID of its own first, so that its wrapper never answers for (or
    // changes) the other.
    static qm::automation::Ref<TPXModel> CreateForLoadedModel(opf::model* model);
    // What CreateObject("TPX.QMModel") makes: a wrapper of no model.
    static qm::automation::Ref<TPXModel> CreateUnbound();

    // `value` holds a model wrapper: that wrapper; null otherwise.
    static TPXModel* fromVariant(const qm::automation::Variant& value);

    ~TPXModel() override;

    const opf::guid& modelId() const noexcept { return modelId_; }
    // The open model with the wrapper's GUID; null when none is open.
    opf::model* model() const;

    // The members of ITPXModel that change the model; true for S_OK.
    bool BeginTransaction(const std::string& name);
    bool EndTransaction();
    bool RollbackTransaction();
    bool Undo();
    bool Redo();
    bool CanUndo();
    bool CanRedo();
    // Transactions opened through this wrapper and not yet ended.
    std::size_t openTransactionCount();

    // The model's bytes as the C entry points last serialised them, kept
    // for the copy that follows the length call.
    std::string& cEntryData() noexcept { return cEntryData_; }

private:
    explicit TPXModel(const opf::guid& modelId);
    // The model, after forgetting the transactions of a model that closed.
    opf::model* liveModel();
    void releaseTransactions();

    opf::guid modelId_{};
    // Innermost last.
    std::vector<std::unique_ptr<opf::transaction_object>> openTransactions_;
    std::string cEntryData_;
};

}  // namespace tpx
