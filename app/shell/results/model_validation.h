#pragma once
// Validate: a modeless dialog over the validation checks of the current
// model (grouped by category; the checks a new dialog starts with are the
// library's). Validate runs the ticked checks, read-only, and lists every
// finding in the Validation Results pane: error or warning, the check, the
// object and what is wrong with it, then the totals. Select All and Clear
// All tick or untick every check. The frame closes the dialog when the
// current model changes.

#include <QDialog>
#include <memory>

class QLabel;
class QTreeWidget;

namespace nbx {
class NBXModelValidators;
}
namespace opf {
class model;
}

namespace qm::shell {

class FindOutput;

class ModelValidation : public QDialog {
    Q_OBJECT
public:
    ModelValidation(opf::model* model, FindOutput& results, QWidget* parent);
    ~ModelValidation() override;

    // The tree of categories and checks, each line checkable.
    QTreeWidget* checks() const { return checks_; }
    // Runs the ticked checks and lists their findings; answers their number.
    int validate();

private:
    void tickAll(Qt::CheckState state);

    opf::model* model_;
    std::unique_ptr<nbx::NBXModelValidators> validators_;
    FindOutput& results_;
    QTreeWidget* checks_ = nullptr;
    QLabel* outcome_ = nullptr;
};

}  // namespace qm::shell
