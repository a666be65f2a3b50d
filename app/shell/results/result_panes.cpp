#include "results/result_panes.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "results/find_history.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/object_find.h"

namespace qm::shell {
namespace {

bool resultsModelOpen() { return nubixSingleton::instance().currentModel() != nullptr; }

void showDialogInFront(QDialog* dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace

ResultPanes::ResultPanes(CMainFrame& frame) : QObject(&frame), frame_(frame) {
    findResults_ = new FindOutput({"Object", "Type"});
    findResults_->setObjectName("findResults");
    validationResults_ = new FindOutput({"Severity", "Check", "Object", "Message"});
    validationResults_->setObjectName("validationResults");
    findPane_ = makePane("Find Results", "findResultsPane", findResults_);
    validationPane_ = makePane("Validation Results", "validationResultsPane", validationResults_);

    CommandRegistry& commands = frame.commands();
    commands.setEnabledRule(command::editFind, resultsModelOpen);
    commands.setHandler(command::editFind, [this] { showFind(); });
    if ((findCombo_ = frame.findChild<QComboBox*>("findCombo")) != nullptr) {
        connect(findCombo_->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { quickFind(findCombo_->currentText()); });
        connect(findCombo_, &QComboBox::activated, this, [this](int index) { quickFind(findCombo_->itemText(index)); });
        FillFindCombo();
    }
    commands.setEnabledRule(command::validateModel, resultsModelOpen);
    commands.setHandler(command::validateModel, [this] { showValidation(); });
    for (const auto& [id, pane] : {std::pair{command::toggleFindResults, findPane_},
                                   std::pair{command::toggleValidationResults, validationPane_}}) {
        QDockWidget* shown = pane;
        commands.setHandler(id, [shown] { shown->setVisible(shown->isHidden()); });
        commands.setCheckedRule(id, [shown] { return !shown->isHidden(); });
    }
}

void ResultPanes::quickFind(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    // The box's text with the options of the last search.
    ObjectFindCriteria criteria = lastCriteria();
    criteria.findText = text;
    listObjectsFound(*findResults_, criteria);
    FillFindCombo();
}

void ResultPanes::FillFindCombo() {
    if (findCombo_ == nullptr) return;
    const QSignalBlocker quiet(findCombo_);
    const QStringList recent = FindHistory::entries();
    findCombo_->clear();
    findCombo_->addItems(recent);
    findCombo_->setEditText(recent.isEmpty() ? QString() : recent.first());
}

QDockWidget* ResultPanes::makePane(const QString& title, const QString& name, FindOutput* list) {
    auto* pane = new QDockWidget(title, &frame_);
    pane->setObjectName(name);
    pane->setWidget(list);
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    frame_.addDockWidget(Qt::BottomDockWidgetArea, pane);
    pane->hide();
    connect(pane, &QDockWidget::visibilityChanged, &frame_.commands(), &CommandRegistry::updateStates);
    connect(list, &FindOutput::objectChosen, &frame_, [this](opf::object* object) { frame_.GoToObject(object); });
    // A search or a validation that lists something brings its pane forward.
    connect(list, &FindOutput::listed, pane, [pane](int lines) {
        if (lines == 0) return;
        pane->show();
        pane->raise();
    });
    return pane;
}

ObjectFind* ResultPanes::findDialog() const { return find_; }

ModelValidation* ResultPanes::validationDialog() const { return validation_; }

void ResultPanes::showFind() {
    if (!resultsModelOpen()) return;
    if (find_ == nullptr) {
        find_ = new ObjectFind(*findResults_, &frame_);
        connect(find_, &ObjectFind::searched, this, &ResultPanes::FillFindCombo);
        find_->setAttribute(Qt::WA_DeleteOnClose);
    }
    showDialogInFront(find_);
}

void ResultPanes::showValidation() {
    opf::model* model = nubixSingleton::instance().currentModel();
    if (model == nullptr) return;
    if (validation_ == nullptr) {
        validation_ = new ModelValidation(model, *validationResults_, &frame_);
        validation_->setAttribute(Qt::WA_DeleteOnClose);
    }
    showDialogInFront(validation_);
}

void ResultPanes::modelChanged() {
    if (find_ != nullptr) find_->stop();  // a search of the model that went
    findResults_->clearLines();
    validationResults_->clearLines();
    delete validation_;  // it holds the model that went
}

void ResultPanes::detachFromFrame() {
    for (QDockWidget* pane : {findPane_, validationPane_})
        QObject::disconnect(pane, nullptr, &frame_.commands(), nullptr);
    QObject::disconnect(findResults_, nullptr, &frame_, nullptr);
    QObject::disconnect(validationResults_, nullptr, &frame_, nullptr);
}

}  // namespace qm::shell
