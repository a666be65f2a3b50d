#include "results/model_validation.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/wait_cursor.h"
#include "nbx/model_validators.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "results/find_output.h"

namespace qm::shell {
namespace {

constexpr int kCheckIdRole = Qt::UserRole + 1;

}  // namespace

ModelValidation::ModelValidation(opf::model* model, FindOutput& results, QWidget* parent)
    : QDialog(parent), model_(model), validators_(std::make_unique<nbx::NBXModelValidators>(model)), results_(results) {
    setObjectName("modelValidation");
    setWindowTitle("Validate Model");
    checks_ = new QTreeWidget(this);
    checks_->setObjectName("validationChecks");
    checks_->setHeaderHidden(true);
    for (int category : validators_->categories()) {
        auto* group = new QTreeWidgetItem(checks_, {QString::fromStdString(validators_->categoryName(category))});
        group->setFlags(group->flags() | Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable);
        for (int id : nbx::NBXModelValidators::categoryReports(category)) {
            const nbx::NBXModelValidator* check = validators_->validator(id);
            if (check == nullptr) continue;  // a check this model's kind has not
            auto* line = new QTreeWidgetItem(group, {QString::fromStdString(check->name())});
            line->setData(0, kCheckIdRole, id);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(0, validators_->validatorIsSelected(id) ? Qt::Checked : Qt::Unchecked);
        }
        group->setExpanded(true);
    }
    outcome_ = new QLabel(this);
    outcome_->setObjectName("validationOutcome");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* selectAll = buttons->addButton("&Select All", QDialogButtonBox::ActionRole);
    selectAll->setObjectName("selectAllChecks");
    connect(selectAll, &QPushButton::clicked, this, [this] { tickAll(Qt::Checked); });
    QPushButton* clearAll = buttons->addButton("&Clear All", QDialogButtonBox::ActionRole);
    clearAll->setObjectName("clearAllChecks");
    connect(clearAll, &QPushButton::clicked, this, [this] { tickAll(Qt::Unchecked); });
    QPushButton* run = buttons->addButton("&Validate", QDialogButtonBox::AcceptRole);
    run->setObjectName("validateButton");
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, [this] { validate(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(checks_);
    layout->addWidget(outcome_);
    layout->addWidget(buttons);
    resize(420, 480);
}

ModelValidation::~ModelValidation() = default;

void ModelValidation::tickAll(Qt::CheckState state) {
    // A category passes its state down to its checks.
    for (int g = 0; g < checks_->topLevelItemCount(); ++g) checks_->topLevelItem(g)->setCheckState(0, state);
}

int ModelValidation::validate() {
    std::vector<int> ticked;
    for (int g = 0; g < checks_->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = checks_->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->checkState(0) == Qt::Checked)
                ticked.push_back(group->child(c)->data(0, kCheckIdRole).toInt());
    }
    validators_->setSelectedValidators(ticked);
    results_.startLines(model_);
    WaitCursor waiting;
    int errors = 0;
    int warnings = 0;
    for (int id : ticked) {
        const nbx::NBXModelValidator* check = validators_->validator(id);
        std::vector<nbx::NBXValidationFinding> findings;
        check->run(model_, findings);
        const QString severity = check->isError() ? "Error" : "Warning";
        (check->isError() ? errors : warnings) += static_cast<int>(findings.size());
        for (const auto& [object, message] : findings) {
            const QString where =
                object != nullptr ? QString::fromStdString(opf::object_full_path_name(object)) : QString();
            results_.addLine({severity, QString::fromStdString(check->name()), where, QString::fromStdString(message)},
                             object);
        }
    }
    results_.addNote(QString("Errors: %1    Warnings: %2").arg(errors).arg(warnings));
    results_.linesAdded();
    outcome_->setText(QString("%1 error(s), %2 warning(s).").arg(errors).arg(warnings));
    return errors + warnings;
}

}  // namespace qm::shell
