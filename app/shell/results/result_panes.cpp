#include "results/result_panes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

#include "application/nubix_singleton.h"
#include "controls/output_text.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "results/find_history.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/object_find.h"
#include "selection/selection_request.h"
#include "frame/pane_dock.h"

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
    findResults_ = new FindOutput({"Object", "Type", "Value"});
    findResults_->setObjectName("findResults");
    validationResults_ = new FindOutput({"Severity", "Check", "Object", "Message"});
    validationResults_->setObjectName("validationResults");
    findPane_ = makePane("Find Results", "findResultsPane", findResults_, command::editFind, "Find");
    validationPane_ = makePane("Validation Results", "validationResultsPane", validationResults_,
                               command::validateModel, "Validate Model");
    // Without the bottom pane the two are tabs of each other.
    if (frame.transactionsPane() == nullptr) frame.tabifyDockWidget(findPane_, validationPane_);

    CommandRegistry& commands = frame.commands();
    commands.setEnabledRule(command::editFind, resultsModelOpen);
    commands.setHandler(command::editFind, [this] { showFind(); });
    if ((findCombo_ = frame.findChild<QComboBox*>("findCombo")) != nullptr) {
        connect(findCombo_->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { quickFind(-1, findCombo_->currentText()); });
        connect(findCombo_, &QComboBox::activated, this, [this](int index) { quickFind(index, findCombo_->itemText(index)); });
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

void ResultPanes::quickFind(int index, const QString& text) {
    // A search chosen from the history runs again with its own options;
    // a text typed runs with the options of the last search.
    const std::vector<ObjectFindCriteria> recent = FindHistory::entries();
    ObjectFindCriteria criteria = lastCriteria();
    criteria.findText = text;
    if (index >= 0 && static_cast<std::size_t>(index) < recent.size()) criteria = recent[index];
    listObjectsFound(*findResults_, criteria, activeDiagramOf(frame_));
    FillFindCombo();
}

void ResultPanes::FillFindCombo() {
    if (findCombo_ == nullptr) return;
    const QSignalBlocker quiet(findCombo_);
    const QStringList recent = FindHistory::texts();
    findCombo_->clear();
    findCombo_->addItems(recent);
    findCombo_->setEditText(recent.isEmpty() ? QString() : recent.first());
}

QDockWidget* ResultPanes::makePane(const QString& title, const QString& name, FindOutput* list, int command,
                                   const QString& commandTip) {
    auto* pane = new PaneDock(title, &frame_);
    pane->setObjectName(name);
    // The pane's tool bar over its lines: a new search or validation, then
    // the lines' whole text saved, copied or printed.
    auto* inside = new QWidget(pane);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(inside);
    bar->setObjectName(name + "Tools");
    bar->setIconSize(QSize(16, 16));
    QAction* again = bar->addAction(CommandIcon(command), commandTip);
    again->setObjectName("paneCommand");
    connect(again, &QAction::triggered, this, [this, command] { frame_.commands().run(command); });
    bar->addSeparator();
    QAction* save =
        bar->addAction(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton), "Save Output to File");
    save->setObjectName("saveOutput");
    connect(save, &QAction::triggered, list,
            [list] { (void)saveTextToFile(list->outputText(), list, "resultsOutputSave"); });
    QAction* copy = bar->addAction(CommandIcon(command::editCopy), "Copy Output to Clipboard");
    copy->setObjectName("copyOutput");
    connect(copy, &QAction::triggered, list, [list] { (void)copyTextToClipboard(list->outputText()); });
    QAction* print = bar->addAction(CommandIcon(command::filePrint), "Print Output");
    print->setObjectName("printOutput");
    connect(print, &QAction::triggered, list, [list] { (void)printTextHidden(list->outputText(), list); });
    auto follow = [list, again, save, copy, print] {
        const bool lines = list->topLevelItemCount() > 0;
        for (QAction* action : {save, copy, print}) action->setEnabled(lines);
        again->setEnabled(resultsModelOpen());
    };
    connect(list, &FindOutput::linesChanged, bar, follow);
    connect(&nubixSingleton::instance(), &nubixSingleton::currentModelChanged, bar, follow);
    follow();
    layout->addWidget(bar);
    layout->addWidget(list, 1);
    pane->setWidget(inside);
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    // A tab of the bottom pane, as wide as the window: a line of results is
    // long (an object's whole path and what was found on it).
    frame_.addDockWidget(Qt::BottomDockWidgetArea, pane);
    if (QDockWidget* bottom = frame_.transactionsPane()) frame_.tabifyDockWidget(bottom, pane);
    pane->hide();
    connect(pane, &QDockWidget::visibilityChanged, &frame_.commands(), &CommandRegistry::updateStates);
    connect(list, &FindOutput::objectsChosen, &frame_, [this](const std::vector<opf::object*>& objects) {
        // A diagram is shown by opening its window, which the diagram windows do, not by selecting it.
        std::vector<opf::object*> shown;
        for (opf::object* o : objects)
            if (o->type() != nbx::meta_type::diagram) shown.push_back(o);
        SelectionRequest request;
        request.objects = &shown;
        request.source = SelectionSource::program;
        frame_.SelectObjects(request);
    });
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
        find_ = new ObjectFind(*findResults_, frame_);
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
