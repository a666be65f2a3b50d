#include "frame/task_panel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMenu>
#include <QScrollArea>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/wizard_launchers.h"
#include "frame/pane_dock.h"

namespace qm::shell {
namespace {

// The panel's items are the task commands; the few whose names the frame's
// commands share are named in full where they stand.
using namespace command::task;

// A link of the panel. The panel never scrolls sideways: where the pane is
// narrower than a caption, the caption ends in an ellipsis instead.
class TaskPanelLink : public QToolButton {
public:
    using QToolButton::QToolButton;

    QSize minimumSizeHint() const override {
        QSize least = QToolButton::minimumSizeHint();
        least.setWidth(std::min(least.width(), iconSize().width() + 8));
        return least;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const int missing = sizeHint().width() - width();
        if (missing > 0) {
            const int room = fontMetrics().horizontalAdvance(option.text) - missing;
            option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, std::max(0, room));
        }
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

const std::vector<TaskGroupSpec>& taskGroupTable() {
    static const std::vector<TaskGroupSpec> table{
        {"Modeling",
         {createTable, createView, createModelSubset, command::task::validateModel, runReports, editNamingOptions,
          compareModels, diagramTableOptions, diagramColumnOptions, defaultTableGraphics}},
        {"Graphics",
         {createDiagram, diagramProperties, diagramTableOptions, diagramColumnOptions, defaultTableGraphics,
          defaultColumnGraphics, diagramRelationOptions, defaultRelationGraphics, autoLayoutDiagram, notation}},
        {"Database", {command::task::compareWithDatabase, command::task::targetDatabase, editCreateTableScript}},
        // The group a logical model's layout shows in place of the first.
        {"Modeling",
         {createEntity, createModelSubset, command::task::validateModel, runReports, editNamingOptions, compareModels,
          diagramTableOptions, diagramColumnOptions, defaultTableGraphics}},
    };
    return table;
}

// Items whose work belongs to the parts above the shell (the property
// browser's pages, the diagram windows and their tools, the model subset
// wizard, the report dialog): the program's frame extension gives them their
// handlers and rules; a frame without it (the shell's own tests) keeps them
// disabled.
constexpr int kWaitingTaskItems[] = {createTable,
                                     createView,
                                     createEntity,
                                     createDiagram,
                                     createModelSubset,
                                     runReports,
                                     editNamingOptions,
                                     diagramProperties,
                                     diagramTableOptions,
                                     diagramColumnOptions,
                                     defaultTableGraphics,
                                     defaultColumnGraphics,
                                     diagramRelationOptions,
                                     defaultRelationGraphics,
                                     autoLayoutDiagram,
                                     notation,
                                     editCreateTableScript};

QString withoutMnemonic(QString text) { return text.remove('&'); }

constexpr char kTaskGroupIndex[] = "taskGroupIndex";
constexpr char kTaskItemIndex[] = "taskItemIndex";

}  // namespace

std::span<const TaskGroupSpec> defaultTaskGroups() { return taskGroupTable(); }

TaskPanelContent defaultTaskPanelContent(const CommandRegistry& commands) {
    TaskPanelContent content;
    for (const TaskGroupSpec& spec : taskGroupTable()) {
        TaskPanelGroup& group = content.emplace_back();
        group.caption = QString::fromUtf8(spec.title);
        for (int id : spec.items)
            if (const QAction* action = commands.action(id))
                group.items.push_back({id, withoutMnemonic(action->text())});
    }
    content.front().expanded = true;
    return content;
}

TaskPanel::TaskPanel(CommandRegistry& commands, QWidget* parent) : QWidget(parent), commands_(commands) {
    setObjectName("taskPanel");
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setContent(defaultTaskPanelContent(commands));
}

bool TaskPanel::commandExists(int id) const { return commands_.action(id) != nullptr; }

void TaskPanel::setContent(TaskPanelContent content) {
    for (TaskPanelGroup& group : content)
        std::erase_if(group.items, [this](const TaskPanelItem& entry) { return !commandExists(entry.id); });
    content_ = std::move(content);
    rebuild();
}

void TaskPanel::expandGroup(int index) {
    if (QToolButton* header = groupHeader(index)) header->setChecked(true);
}

void TaskPanel::rebuild() {
    ++revision_;
    endRename();
    if (body_ != nullptr) {
        // Later: the widget whose signal led here may still be on the stack.
        body_->hide();
        layout()->removeWidget(body_);
        body_->deleteLater();
    }
    headers_.clear();
    links_.clear();
    itemAreas_.clear();
    pressedLink_ = nullptr;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(4, 4, 4, 4);
    for (std::size_t g = 0; g < content_.size(); ++g) {
        const TaskPanelGroup& group = content_[g];
        const int index = static_cast<int>(g);
        QToolButton* header = makeHeader(index, group);
        auto* items = new QWidget(body_);
        auto* list = new QVBoxLayout(items);
        list->setContentsMargins(16, 0, 0, 4);
        list->setSpacing(0);
        std::vector<QToolButton*>& links = links_.emplace_back();
        for (std::size_t i = 0; i < group.items.size(); ++i) {
            QToolButton* link = makeLink(index, static_cast<int>(i), group.items[i], group.listView, items);
            list->addWidget(link, 0, group.listView ? Qt::AlignLeft : Qt::AlignHCenter);
            links.push_back(link);
        }
        connect(header, &QToolButton::toggled, items, [this, header, items, index, revision = revision_](bool open) {
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            items->setVisible(open);
            if (revision == revision_) content_[static_cast<std::size_t>(index)].expanded = open;
        });
        header->setArrowType(group.expanded ? Qt::DownArrow : Qt::RightArrow);
        items->setVisible(group.expanded);
        column->addWidget(header);
        column->addWidget(items);
        headers_.push_back(header);
        itemAreas_.push_back(items);
    }
    column->addStretch(1);
    layout()->addWidget(body_);
}

QToolButton* TaskPanel::makeHeader(int index, const TaskPanelGroup& group) {
    auto* header = new QToolButton(body_);
    header->setObjectName(QString("taskGroup%1").arg(index));
    header->setProperty(kTaskGroupIndex, index);
    header->setText(group.caption);
    header->setCheckable(true);
    header->setChecked(group.expanded);
    header->setAutoRaise(true);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->installEventFilter(this);
    return header;
}

QToolButton* TaskPanel::makeLink(int index, int position, const TaskPanelItem& entry, bool listView, QWidget* parent) {
    QAction* action = commands_.action(entry.id);
    auto* link = new TaskPanelLink(parent);
    QSizePolicy narrowable = link->sizePolicy();
    narrowable.setHorizontalPolicy(QSizePolicy::Preferred);
    link->setSizePolicy(narrowable);
    link->setObjectName(QString("taskItem%1").arg(entry.id));
    link->setProperty(kTaskGroupIndex, index);
    link->setProperty(kTaskItemIndex, position);
    link->setText(entry.caption);
    link->setToolTip(action->toolTip());
    link->setIcon(action->icon());
    link->setIconSize(listView ? QSize(16, 16) : QSize(32, 32));
    link->setToolButtonStyle(listView ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, link, [link, action] { link->setEnabled(action->isEnabled()); });
    connect(link, &QToolButton::clicked, action, &QAction::trigger);
    link->installEventFilter(this);
    return link;
}

QToolButton* TaskPanel::groupHeader(int index) const {
    return index >= 0 && index < groupCount() ? headers_[static_cast<std::size_t>(index)] : nullptr;
}

QToolButton* TaskPanel::item(int index, int id) const {
    if (groupHeader(index) == nullptr) return nullptr;
    const QString name = QString("taskItem%1").arg(id);
    for (QToolButton* link : links_[static_cast<std::size_t>(index)])
        if (link->objectName() == name) return link;
    return nullptr;
}

QToolButton* TaskPanel::itemAt(int index, int position) const {
    if (groupHeader(index) == nullptr) return nullptr;
    const std::vector<QToolButton*>& links = links_[static_cast<std::size_t>(index)];
    return position >= 0 && position < static_cast<int>(links.size()) ? links[static_cast<std::size_t>(position)]
                                                                      : nullptr;
}

TaskPanel::Target TaskPanel::targetOf(QWidget* widget) const {
    for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        const QVariant group = widget->property(kTaskGroupIndex);
        if (!group.isValid()) continue;
        const QVariant position = widget->property(kTaskItemIndex);
        return {group.toInt(), position.isValid() ? position.toInt() : -1};
    }
    return {};
}

bool TaskPanel::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return QWidget::eventFilter(watched, event);
    if (dragMouseEvent(static_cast<QWidget*>(watched), event)) return true;
    if (event->type() != QEvent::ContextMenu) return QWidget::eventFilter(watched, event);
    popupContextMenu(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

void TaskPanel::contextMenuEvent(QContextMenuEvent* event) {
    popupContextMenu(childAt(event->pos()), event->globalPos());
    event->accept();
}

QMenu* TaskPanel::popupContextMenu(QWidget* target, const QPoint& globalPos) {
    const Target on = targetOf(target);
    auto* menu = new QMenu(on.item >= 0 ? "Item" : "Group", this);
    menu->setObjectName("taskPanelMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addMenuEntries(*menu, on);
    menu->popup(globalPos);
    return menu;
}

TaskPanel* installTaskPanel(CMainFrame& frame) {
    CommandRegistry& commands = frame.commands();
    auto hasModel = [] { return nubixSingleton::instance().currentModel() != nullptr; };
    commands.setHandler(command::task::validateModel, [&commands] { commands.run(command::validateModel); });
    commands.setEnabledRule(command::task::validateModel, hasModel);
    for (int id : kWaitingTaskItems) commands.setEnabledRule(id, [] { return false; });
    // The compare items are their commands, there while the program has their sheets.
    commands.setHandler(command::task::compareModels, [&commands] { commands.run(command::compareWithModel); });
    commands.setEnabledRule(command::task::compareModels,
                            [hasModel] { return compareWithModelLauncher() && hasModel(); });
    commands.setHandler(command::task::compareWithDatabase,
                        [&commands] { commands.run(command::compareWithDatabase); });
    commands.setEnabledRule(command::task::compareWithDatabase,
                            [hasModel] { return compareWithDatabaseLauncher() && hasModel(); });

    auto* scroll = new QScrollArea(&frame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panel = new TaskPanel(commands, scroll);
    scroll->setWidget(panel);
    auto* pane = new PaneDock("Shortcuts", &frame);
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
    return panel;
}

}  // namespace qm::shell
