#include "frame/task_panel.h"

#include <QAction>
#include <QDockWidget>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"

namespace qm::shell {
namespace {

using namespace command::task;

const std::vector<TaskGroupSpec>& taskGroupTable() {
    static const std::vector<TaskGroupSpec> table{
        {"Modeling",
         {createTable, createView, createModelSubset, validateModel, runReports, editNamingOptions, compareModels,
          diagramTableOptions, diagramColumnOptions, defaultTableGraphics}},
        {"Graphics",
         {createDiagram, diagramProperties, diagramTableOptions, diagramColumnOptions, defaultTableGraphics,
          defaultColumnGraphics, diagramRelationOptions, defaultRelationGraphics, autoLayoutDiagram, notation}},
        {"Database", {compareWithDatabase, targetDatabase, editCreateTableScript}},
        // The group a logical model's layout shows in place of the first.
        {"Modeling",
         {createEntity, createModelSubset, validateModel, runReports, editNamingOptions, compareModels,
          diagramTableOptions, diagramColumnOptions, defaultTableGraphics}},
    };
    return table;
}

// Items whose work belongs to windows the program does not have yet: the
// property browser and its pages (naming, notation, diagram and graphics
// options, the default create-table script), the diagram's tools and
// auto-layout, the model-subset and compare wizards and the report dialog.
// They are shown and never enabled.
constexpr int kWaitingTaskItems[] = {createTable,
                                     createView,
                                     createEntity,
                                     createDiagram,
                                     createModelSubset,
                                     runReports,
                                     editNamingOptions,
                                     compareModels,
                                     diagramProperties,
                                     diagramTableOptions,
                                     diagramColumnOptions,
                                     defaultTableGraphics,
                                     defaultColumnGraphics,
                                     diagramRelationOptions,
                                     defaultRelationGraphics,
                                     autoLayoutDiagram,
                                     notation,
                                     compareWithDatabase,
                                     editCreateTableScript};

QString withoutMnemonic(QString text) { return text.remove('&'); }

}  // namespace

std::span<const TaskGroupSpec> defaultTaskGroups() { return taskGroupTable(); }

TaskPanel::TaskPanel(std::span<const TaskGroupSpec> groups, CommandRegistry& commands, QWidget* parent)
    : QWidget(parent) {
    setObjectName("taskPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    for (const TaskGroupSpec& group : groups) {
        auto* header = new QToolButton(this);
        header->setObjectName(QString("taskGroup%1").arg(headers_.size()));
        header->setText(QString::fromUtf8(group.title));
        header->setCheckable(true);
        header->setAutoRaise(true);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        auto* body = new QWidget(this);
        auto* items = new QVBoxLayout(body);
        items->setContentsMargins(16, 0, 0, 4);
        items->setSpacing(0);
        for (int id : group.items) {
            QAction* action = commands.action(id);
            if (action == nullptr) continue;
            auto* link = new QToolButton(body);
            link->setObjectName(QString("taskItem%1").arg(id));
            link->setText(withoutMnemonic(action->text()));
            link->setToolTip(action->toolTip());
            link->setAutoRaise(true);
            link->setCursor(Qt::PointingHandCursor);
            link->setEnabled(action->isEnabled());
            connect(action, &QAction::changed, link, [link, action] { link->setEnabled(action->isEnabled()); });
            connect(link, &QToolButton::clicked, action, &QAction::trigger);
            items->addWidget(link);
        }
        connect(header, &QToolButton::toggled, body, [header, body](bool open) {
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            body->setVisible(open);
        });
        header->setArrowType(Qt::RightArrow);
        body->setVisible(false);
        layout->addWidget(header);
        layout->addWidget(body);
        headers_.push_back(header);
    }
    layout->addStretch(1);
    if (!headers_.empty()) headers_.front()->setChecked(true);
}

QToolButton* TaskPanel::groupHeader(int index) const {
    return index >= 0 && index < groupCount() ? headers_[static_cast<std::size_t>(index)] : nullptr;
}

QToolButton* TaskPanel::item(int index, int id) const {
    const QToolButton* header = groupHeader(index);
    if (header == nullptr) return nullptr;
    // The items of a group sit in the widget that follows its header.
    const auto* layout = static_cast<QVBoxLayout*>(this->layout());
    const int body = layout->indexOf(header) + 1;
    QWidget* items = layout->itemAt(body)->widget();
    return items->findChild<QToolButton*>(QString("taskItem%1").arg(id), Qt::FindDirectChildrenOnly);
}

void installTaskPanel(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    auto hasModel = [] { return nubixSingleton::instance().currentModel() != nullptr; };
    commands.setHandler(validateModel, [&commands] { commands.run(command::validateModel); });
    commands.setEnabledRule(validateModel, hasModel);
    for (int id : kWaitingTaskItems) commands.setEnabledRule(id, [] { return false; });

    auto* scroll = new QScrollArea(&frame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(new TaskPanel(defaultTaskGroups(), commands, scroll));
    auto* pane = new QDockWidget("Shortcuts", &frame);
    pane->setObjectName("taskPanelPane");
    pane->setWidget(scroll);
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
    // A tab beside the Model Explorer, closed until the Window command shows it.
    frame.tabifyDockWidget(frame.modelExplorerPane(), pane);
    pane->hide();

    const QPointer<QDockWidget> guarded(pane);
    commands.setHandler(command::toggleTaskPanel, [guarded] {
        if (guarded != nullptr) guarded->setVisible(guarded->isHidden());
    });
    commands.setCheckedRule(command::toggleTaskPanel, [guarded] { return guarded != nullptr && !guarded->isHidden(); });
}

}  // namespace qm::shell
