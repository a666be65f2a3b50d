#include "inference/infer_command.h"

#include "application/nubix_singleton.h"
#include "controls/wait_cursor.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "inference/infer_options_dialog.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

// The model root's "Allow Special Characters".
constexpr std::uint32_t kAllowSpecialCharacters = 43;
constexpr const char* kInferTransaction = "Infer Keys, Relations and/or Join Indexes";

bool inferChoice(const char* value) { return settings().readInt("Dialogs", value, 0) == 1; }

}  // namespace

nbx::NBXModel::infer_options inferOptionsFromSettings(const opf::model* model) {
    nbx::NBXModel::infer_options options;
    options.inferUniqueKeys = inferChoice("InferUniqueKeys");
    options.inferPrimaryKeys = inferChoice("InferPrimaryKeys");
    options.inferRelsFromIndexes = inferChoice("InferRelsFromIndexes");
    options.inferRelsFromNames = inferChoice("InferRelsFromNames");
    options.inferJoinIndexes = inferChoice("InferJoinIndexes") && InferOptionsDialog::asksJoinIndexes(model);
    options.inferRelAllowsNull = inferChoice("InferRelAllowsNull");
    return options;
}

bool infersAnything(const nbx::NBXModel::infer_options& options) {
    return options.inferUniqueKeys || options.inferPrimaryKeys || options.inferRelsFromIndexes ||
           options.inferRelsFromNames || options.inferJoinIndexes || options.inferRelAllowsNull;
}

bool inferKeysAndRelations(opf::model* model, nbx::NBXModel::infer_options& options) {
    WaitCursor waiting;
    std::vector<opf::object*> all;
    model->all_objects(all);
    options.tables.clear();
    for (opf::object* o : all)
        if (o->type() == nbx::meta_type::table && o->state() == opf::state_normal) options.tables.push_back(o);

    opf::object* root = model->as_object();
    const bool hadOwnValue = root->has_local_property(kAllowSpecialCharacters);
    const bool allowed = nbx::NBXObject::boolProp(root, kAllowSpecialCharacters, false);
    opf::transaction_object transaction(model, kInferTransaction);
    bool done = allowed || root->set_property(kAllowSpecialCharacters, opf::bool_property(true));
    done = done && nbx::NBXModel::infer(model, options);
    if (done && !hadOwnValue) {
        done = root->delete_property(kAllowSpecialCharacters);
    } else if (done && !allowed) {
        done = root->set_property(kAllowSpecialCharacters, opf::bool_property(false));
    }
    if (done && transaction.commit()) return true;
    // What the run changed goes again: a half-inferred model is worse than none.
    if (transaction.is_open()) transaction.rollback();
    showMessage(QMessageBox::Warning, "Infer Keys/Relations was refused a change; the model was left as it was.");
    return false;
}

void installInferenceCommand(CMainFrame& frame) {
    frame.commands().setHandler(command::inferKeysRelations, [] {
        opf::model* model = nubixSingleton::instance().currentModel();
        if (model == nullptr) return;
        InferOptionsDialog dialog(model, dialogParent());
        if (runModal(dialog) != QDialog::Accepted) return;
        nbx::NBXModel::infer_options options = inferOptionsFromSettings(model);
        if (!infersAnything(options)) return;
        // The end of the run's transaction refreshes the windows; a refusal has been told.
        (void)inferKeysAndRelations(model, options);
    });
}

}  // namespace qm::shell
