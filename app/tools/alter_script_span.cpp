#include "alter_script_span.h"

#include "nbx/model.h"
#include "opf/message.h"
#include "opf/model.h"

namespace qm::tools {

AlterSpan alterScriptSpan(opf::model* model, const AlterScope& scope) {
    AlterSpan span;
    if (model == nullptr) return span;
    std::uint32_t from = 0;  // 0: the whole history
    if (scope.name == kLastNChanges) {
        // The N most recent transactions that can be undone, newest first.
        opf::transaction_names recent;
        model->undo_names(recent, scope.count > 0 ? scope.count : 0);
        if (recent.empty()) return span;
        from = recent.back().first;
    } else if (scope.name == kFromChange) {
        if (scope.fromChange == 0) return span;
        const opf::tran_begin_message* begin = model->find_transaction(scope.fromChange);
        if (begin == nullptr ||
            (!scope.fromChangeName.isEmpty() && QString::fromStdString(begin->name()) != scope.fromChangeName)) {
            span.outcome = AlterSpan::changeGone;
            return span;
        }
        from = scope.fromChange;
    } else if (scope.name != kAllChanges) {
        return span;
    }
    span.summary = nbx::NBXModel::transactionSummaryByID(model, from);
    if (span.summary != nullptr) span.outcome = AlterSpan::changes;
    return span;
}

}  // namespace qm::tools
