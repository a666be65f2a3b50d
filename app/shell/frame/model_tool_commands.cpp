#include "frame/model_tool_commands.h"

#include "application/nubix_singleton.h"
#include "dialogs/model_type_dialog.h"
#include "dialogs/transactions_summary_dialog.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "opf/model.h"

namespace qm::shell {
namespace {

bool& reverseEngineeringLogSlot() {
    static bool on = false;
    return on;
}

opf::model* currentModelOfFrame() { return nubixSingleton::instance().currentModel(); }

void showModelType() {
    opf::model* model = currentModelOfFrame();
    if (model == nullptr) return;
    // A conversion is told to the windows as every change of the model is.
    ModelTypeDialog dialog(model, dialogParent());
    runModal(dialog);
}

void showTransactionsSummary() {
    TransactionsSummaryDialog dialog(currentModelOfFrame(), dialogParent());
    runModal(dialog);
}

void toggleReverseEngineeringLog() {
    bool& on = reverseEngineeringLogSlot();
    on = !on;
    showMessage(QMessageBox::Information, QString("RE logging is now turned ") + (on ? "on" : "off"));
}

}  // namespace

bool reverseEngineeringLogging() { return reverseEngineeringLogSlot(); }

void installModelToolCommands(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    auto hasModel = [] { return currentModelOfFrame() != nullptr; };
    for (int id : {command::modelType, command::targetDatabase}) {
        commands.setHandler(id, showModelType);
        commands.setEnabledRule(id, hasModel);
    }
    commands.setHandler(command::transactionsSummary, showTransactionsSummary);
    commands.setEnabledRule(command::transactionsSummary, [] {
        const opf::model* model = currentModelOfFrame();
        return model != nullptr && model->can_undo();
    });
    commands.setHandler(command::reverseEngineeringLog, toggleReverseEngineeringLog);
}

}  // namespace qm::shell
