#include "application/model_repair.h"

#include <stdexcept>
#include <vector>

#include "nbx/columns_to_delete.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

constexpr std::uint32_t kColumnRelations = 306;

}  // namespace

void checkArrivingModel(opf::model& model) {
    if (!model.check_all_objects()) {
        // A check already running (re-entered from a hook) has the model in hand.
    }
    using nbx::columns::NBXColumnsToDelete;
    if (NBXColumnsToDelete::collectColsToDelete(model) == 0) return;
    // Taken out at once: the list is the library's, and must not keep
    // pointers into a model that may be closed later.
    std::vector<opf::object*> columns;
    columns.swap(NBXColumnsToDelete::cols_to_delete());
    opf::object* columnTemplate = nbx::NBXModel::defaultDomain(&model, nbx::meta_type::column);
    try {
        model.begin_transaction(kMissingRelationRepairName);
    } catch (const std::runtime_error&) {
        return;  // the model has used up its ids: it is shown as it came
    }
    for (opf::object* column : columns) {
        if (!column->delete_property(kColumnRelations)) continue;  // refused: the column stays as it was
        if (columnTemplate != nullptr && !nbx::NBXObject::setInheritsFrom(column, columnTemplate)) {
            // The template would close a cycle: the column keeps the templates it has.
        }
    }
    if (model.end_transaction() == nullptr) {
        // Nothing was changed after all: no change is recorded.
    }
}

}  // namespace qm::shell
