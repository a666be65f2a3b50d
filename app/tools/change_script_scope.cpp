#include "change_script_scope.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <climits>
#include <utility>

#include "application/nubix_singleton.h"
#include "host/modal_runner.h"
#include "opf/model.h"

namespace qm::tools {
namespace {

QString countRefused() {
    return "The number of changes must be a whole number from 1 to " + QString::number(INT_MAX) + ".";
}

}  // namespace

ChangeScriptScopeBox::ChangeScriptScopeBox(opf::model* model, QWidget* parent)
    : QGroupBox("Generate Change Script For", parent), model_(model) {
    setObjectName("changeScriptScope");
    auto* layout = new QGridLayout(this);
    auto* intro = new QLabel("Select the Model changes that you would like to generate a SQL DDL script for:", this);
    intro->setWordWrap(true);
    layout->addWidget(intro, 0, 0, 1, 2);
    all_ = new QRadioButton("&All Changes", this);
    last_ = new QRadioButton("&Last N Changes", this);
    from_ = new QRadioButton("&From Change", this);
    count_ = new QLineEdit(this);
    count_->setObjectName("changeCount");
    count_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), count_));
    changes_ = new QComboBox(this);
    changes_->setObjectName("fromChange");
    changes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(all_, 1, 0);
    layout->addWidget(last_, 2, 0);
    layout->addWidget(count_, 2, 1);
    layout->addWidget(from_, 3, 0);
    layout->addWidget(changes_, 3, 1);
    layout->setColumnStretch(1, 1);
    connect(all_, &QRadioButton::clicked, this, [this] { choose(kAllChanges); });
    connect(last_, &QRadioButton::clicked, this, [this] { choose(kLastNChanges); });
    connect(from_, &QRadioButton::clicked, this, [this] { choose(kFromChange); });
    connect(count_, &QLineEdit::editingFinished, this, [this] { takeCount(); });
    connect(changes_, &QComboBox::activated, this, [this](int index) {
        shell::nubixSingleton& state = shell::nubixSingleton::instance();
        state.setFromChangeId(changes_->itemData(index).toUInt());
        state.setFromChangeName(changes_->itemText(index));
        updateControls();
    });
    // The transaction chosen last time is not offered again unasked.
    shell::nubixSingleton::instance().setFromChangeId(0);
    shell::nubixSingleton::instance().setFromChangeName(QString());
}

AlterScope ChangeScriptScopeBox::programScope() {
    const shell::nubixSingleton& state = shell::nubixSingleton::instance();
    return {state.alterScopeName(), state.alterScopeCount(), state.fromChangeId(), state.fromChangeName()};
}

bool ChangeScriptScopeBox::complete() const {
    const AlterScope scope = programScope();
    return scope.name != kFromChange || scope.fromChange != 0;
}

void ChangeScriptScopeBox::choose(const char* scope) {
    shell::nubixSingleton::instance().setAlterScopeName(scope);
    showState();
}

void ChangeScriptScopeBox::takeCount() {
    const QString text = count_->text().trimmed();
    bool ok = false;
    const qlonglong typed = text.toLongLong(&ok);
    // No changes, or more than a count holds, names no span of the history:
    // the count stays as it was, and the edit shows it again before the
    // message takes the focus (whose loss ends the edit once more).
    if (!text.isEmpty() && (!ok || typed < 1 || typed > INT_MAX)) {
        count_->setText(QString::number(programScope().count));
        shell::showMessage(QMessageBox::Warning, countRefused());
        return;
    }
    shell::nubixSingleton::instance().setAlterScopeCount(text.isEmpty() ? 1 : static_cast<int>(typed));
    showState();
}

void ChangeScriptScopeBox::fillChanges() {
    changes_->clear();
    opf::transaction_names names;
    if (model_ != nullptr) model_->undo_names(names, 0);
    const std::uint32_t chosen = shell::nubixSingleton::instance().fromChangeId();
    for (const auto& [id, name] : names) {
        changes_->addItem(QString::fromStdString(name), QVariant::fromValue(id));
        if (id == chosen) changes_->setCurrentIndex(changes_->count() - 1);
    }
    if (chosen == 0) changes_->setCurrentIndex(-1);
}

void ChangeScriptScopeBox::showState() {
    const AlterScope scope = programScope();
    // A cleared scope checks none of the three.
    for (auto [button, name] : {std::pair{all_, kAllChanges}, {last_, kLastNChanges}, {from_, kFromChange}}) {
        button->setAutoExclusive(false);
        button->setChecked(scope.name == name);
        button->setAutoExclusive(true);
    }
    if (scope.name == kLastNChanges) count_->setText(QString::number(scope.count));
    fillChanges();
    updateControls();
}

void ChangeScriptScopeBox::updateControls() {
    const AlterScope scope = programScope();
    count_->setVisible(scope.name == kLastNChanges);
    count_->setEnabled(scope.name == kLastNChanges);
    changes_->setVisible(scope.name == kFromChange);
    changes_->setEnabled(scope.name == kFromChange);
    emit scopeChanged();
}

}  // namespace qm::tools
