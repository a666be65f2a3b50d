#include "display_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "canvas_commands.h"
#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"

namespace qm::diagram {
namespace {

namespace dc = display_command;
using Definition = nbx::diagrams::NBXDisplayDefinition;

constexpr std::uint32_t display_rel_cardinality = 88;
constexpr std::int16_t keys_first_order = 0;
constexpr std::int16_t generation_order = 1;
constexpr std::int16_t key_columns_only = 1;

// The page ids of a diagram's pages in the property browser.
constexpr int diagram_page = 547;
constexpr int relation_display_page = 1755;
constexpr int header_page = 1426;

// A diagram option the boxes or lines read; an unset one counts as off,
// except cardinality, which the lines draw until the diagram says not to.
struct DiagramFlag {
    int command;
    std::uint32_t property;
    bool absent;
};

constexpr DiagramFlag diagram_flags[] = {
    {dc::tableOwner, diagram_prop::display_table_owner, false},
    {dc::tableShadow, diagram_prop::display_table_shadow, false},
    {dc::relationName, diagram_prop::display_rel_name, false},
    {dc::parentToChildPhrase, diagram_prop::display_rel_parent_to_child_phrase, false},
    {dc::childToParentPhrase, diagram_prop::display_rel_child_to_parent_phrase, false},
    {dc::relationCardinality, display_rel_cardinality, true},
};

const DiagramFlag* diagramFlag(int command) {
    for (const DiagramFlag& flag : diagram_flags)
        if (flag.command == command) return &flag;
    return nullptr;
}

OwnerTypePathSink& ownerTypePathSink() {
    static OwnerTypePathSink sink;
    return sink;
}

std::int16_t shortOf(const opf::object* o, std::uint32_t property) { return nbx::NBXObject::shortProp(o, property, 0); }

bool setColumnOrder(opf::object* columns, std::int16_t order) {
    return nbx::NBXObject::changeProp(columns, Definition::column_order, opf::short_property(order));
}

// Primary-key columns only, or every column again. Showing only the key
// columns shows them first, so the order goes to keys first beforehand;
// turning it off leaves the order as it is.
bool toggleKeyColumnsOnly(opf::object* columns) {
    opf::transaction_object change(columns->model(), "Toggle Display PK Only");
    if (shortOf(columns, Definition::display_columns_filter) == key_columns_only)
        return columns->set_property(Definition::display_columns_filter, opf::short_property(0)) && change.commit();
    if (!columns->set_property(Definition::column_order, opf::short_property(keys_first_order))) return false;
    return columns->set_property(Definition::display_columns_filter, opf::short_property(key_columns_only)) &&
           change.commit();
}

bool toggleForeignKeyColumns(opf::object* columns) {
    opf::transaction_object change(columns->model(), "Toggle FK Display");
    const bool shown = nbx::NBXObject::boolProp(columns, Definition::display_fk_attributes, false);
    return columns->set_property(Definition::display_fk_attributes, opf::bool_property(!shown)) && change.commit();
}

std::string typeName(opf::model* model, std::uint32_t type) { return nbx::NBXModel::metaNameObj(model, type, 0); }

// An entry of the menu that runs the command; a display option's entry
// carries its check mark.
QAction* addEntry(QMenu& menu, const std::string& text, int command, const opf::object* diagram,
                  std::function<void()> run) {
    QAction* entry = menu.addAction(QString::fromStdString(text));
    entry->setData(command);
    if (const DisplayCommandState state = displayCommandState(diagram, command);
        diagramFlag(command) != nullptr || state.enabled) {
        entry->setCheckable(true);
        entry->setChecked(state.checked);
    }
    QObject::connect(entry, &QAction::triggered, &menu, std::move(run));
    return entry;
}

}  // namespace

void selectInPropertyBrowser(shell::CMainFrame& frame, opf::object* object) {
    if (QDockWidget* pane = frame.propertyBrowserPane()) {
        pane->show();
        pane->raise();
    }
    if (object == nullptr) return;
    const std::vector<opf::object*> objects{object};
    shell::SelectionRequest request;
    request.objects = &objects;
    request.source = shell::SelectionSource::diagram;
    request.recordHistory = true;
    request.pageFlag = true;
    frame.SelectObjects(request);
}

bool activatePropertyPage(shell::CMainFrame& frame, int pageId) {
    QDockWidget* pane = frame.propertyBrowserPane();
    auto* sheet = pane != nullptr ? pane->findChild<QTabWidget*>(QStringLiteral("propertySheet")) : nullptr;
    if (sheet == nullptr) return false;
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->widget(i)->objectName() == QStringLiteral("page%1").arg(pageId)) {
            sheet->setCurrentIndex(i);
            return true;
        }
    return false;
}

void openPerspectiveAt(shell::CMainFrame& frame, const opf::object* diagram, std::vector<std::uint32_t> path) {
    if (ownerTypePathSink()) ownerTypePathSink()(std::move(path));
    // The Perspective page takes the path when it is made: a browser that
    // shows the perspective already is emptied first, so that it is made anew.
    const std::vector<opf::object*> none;
    shell::SelectionRequest empty;
    empty.objects = &none;
    empty.source = shell::SelectionSource::diagram;
    frame.SelectObjects(empty);
    selectInPropertyBrowser(frame, Definition::currentPerspective(diagram));
}

opf::object* columnDisplayOptions(const opf::object* diagram) {
    const opf::object* tables = Definition::displayedType(Definition::currentPerspective(diagram), nbx::meta_type::table);
    return tables != nullptr ? Definition::displayedType(tables, nbx::meta_type::column) : nullptr;
}

DisplayCommandState displayCommandState(const opf::object* diagram, int command) {
    if (diagram == nullptr) return {};
    if (const DiagramFlag* flag = diagramFlag(command))
        return {true, nbx::NBXObject::boolProp(diagram, flag->property, flag->absent)};
    const opf::object* columns = columnDisplayOptions(diagram);
    if (columns == nullptr) return {};
    switch (command) {
    case dc::keyColumnsFirst: return {true, shortOf(columns, Definition::column_order) == keys_first_order};
    case dc::generationOrder: return {true, shortOf(columns, Definition::column_order) == generation_order};
    case dc::keyColumnsOnly: return {true, shortOf(columns, Definition::display_columns_filter) == key_columns_only};
    case dc::foreignKeyColumns:
        return {true, nbx::NBXObject::boolProp(columns, Definition::display_fk_attributes, false)};
    case dc::alphabetical: return {true, nbx::NBXObject::boolProp(columns, Definition::alphabetically, false)};
    default: return {};
    }
}

bool runDisplayCommand(opf::object* diagram, int command) {
    if (diagram == nullptr) return false;
    if (const DiagramFlag* flag = diagramFlag(command)) return toggleDiagramFlag(diagram, flag->property, flag->absent);
    opf::object* columns = columnDisplayOptions(diagram);
    if (columns == nullptr) return false;
    switch (command) {
    case dc::keyColumnsFirst: return setColumnOrder(columns, keys_first_order);
    case dc::generationOrder: return setColumnOrder(columns, generation_order);
    case dc::keyColumnsOnly: return toggleKeyColumnsOnly(columns);
    case dc::foreignKeyColumns: return toggleForeignKeyColumns(columns);
    case dc::alphabetical:
        return toggleDiagramFlag(columns, Definition::alphabetically, false);
    default: return false;
    }
}

void runPropertyCommand(shell::CMainFrame& frame, CnubixView& view, int command) {
    opf::object* diagram = view.modelView();
    switch (command) {
    case dc::showProperties: selectInPropertyBrowser(frame, nullptr); return;
    case dc::diagramProperties: selectInPropertyBrowser(frame, diagram); return;
    case dc::relationDisplayProperties:
        selectInPropertyBrowser(frame, diagram);
        (void)activatePropertyPage(frame, relation_display_page);
        return;
    case dc::diagramPage:
        selectInPropertyBrowser(frame, diagram);
        (void)activatePropertyPage(frame, diagram_page);
        return;
    case dc::headerGraphics:
        selectInPropertyBrowser(frame, diagram);
        (void)activatePropertyPage(frame, header_page);
        return;
    case dc::tableContents: openPerspectiveAt(frame, diagram, {nbx::meta_type::table}); return;
    case dc::columnContents:
        openPerspectiveAt(frame, diagram, {nbx::meta_type::table, nbx::meta_type::column});
        return;
    case dc::tableFontAndColor:
    case dc::columnFontAndColor: {
        const std::uint32_t type = command == dc::tableFontAndColor ? nbx::meta_type::table : nbx::meta_type::column;
        const opf::object* theme = nbx::diagrams::NBXDiagramFigures::theme(diagram);
        opf::object* graphics =
            theme != nullptr ? nbx::diagrams::NBXDiagramFigures::templateForObjectType(theme, type) : nullptr;
        if (graphics != nullptr) selectInPropertyBrowser(frame, graphics);
        return;
    }
    default: return;
    }
}

void openDisplayedContents(shell::CMainFrame& frame, CnubixView& view, std::vector<std::uint32_t> ownerTypes) {
    openPerspectiveAt(frame, view.modelView(), std::move(ownerTypes));
}

void openDefaultGraphics(shell::CMainFrame& frame, opf::object* graphicsTemplate) {
    if (graphicsTemplate != nullptr) selectInPropertyBrowser(frame, graphicsTemplate);
}

std::vector<std::uint32_t> ownerTypePath(const opf::object* o) {
    std::vector<std::uint32_t> path;
    const opf::object* root = o != nullptr && o->model() != nullptr ? o->model()->as_object() : nullptr;
    for (const opf::object* at = o; at != nullptr && at != root; at = at->owner()) path.push_back(at->type());
    std::reverse(path.begin(), path.end());
    return path;
}

void setOwnerTypePathSink(OwnerTypePathSink sink) { ownerTypePathSink() = std::move(sink); }

void addDisplayMenus(QMenu& menu, shell::CMainFrame& frame, CnubixView& view) {
    opf::object* diagram = view.modelView();
    opf::model* model = diagram != nullptr ? diagram->model() : nullptr;
    if (model == nullptr) return;
    const std::uint32_t database = nbx::NBXModel::databaseType(model);
    // Diagram and view are looked up again when an entry is chosen: the
    // window may have gone by then.
    QPointer<CnubixView> window(&view);
    auto toggle = [window](int command) {
        return [window, command] {
            if (window != nullptr) (void)runDisplayCommand(window->modelView(), command);
        };
    };
    auto browse = [window, &frame](int command) {
        return [window, &frame, command] {
            if (window != nullptr) runPropertyCommand(frame, *window, command);
        };
    };
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    const std::string table = typeName(model, nbx::meta_type::table);
    const std::string column = typeName(model, nbx::meta_type::column);

    auto* tables = new QMenu(QString::fromStdString("Display &" + table), &menu);
    tables->setObjectName(QStringLiteral("displayTableMenu"));
    if (nbx::NBXDatabase::supportsSchemas(database))
        addEntry(*tables, "&" + typeName(model, nbx::meta_type::schema), dc::tableOwner, diagram, toggle(dc::tableOwner));
    addEntry(*tables, "&Shadow", dc::tableShadow, diagram, toggle(dc::tableShadow));
    tables->addSeparator();
    addEntry(*tables, "&Contents", dc::tableContents, diagram, browse(dc::tableContents));
    addEntry(*tables, "&Default Font and Color", dc::tableFontAndColor, diagram, browse(dc::tableFontAndColor));

    auto* columns = new QMenu(QString::fromStdString("Display &" + column), &menu);
    columns->setObjectName(QStringLiteral("displayColumnMenu"));
    const bool hasColumnEntry = columnDisplayOptions(diagram) != nullptr;
    // Without a column entry in the perspective there is nothing to switch.
    auto columnEntry = [&](const std::string& text, int command) {
        QAction* entry = addEntry(*columns, text, command, diagram, toggle(command));
        entry->setEnabled(hasColumnEntry);
        return entry;
    };
    // The orders and the key-only filter carry radio marks: one order at a time.
    auto* orders = new QActionGroup(columns);
    orders->addAction(columnEntry("PK/non-PK Order", dc::keyColumnsFirst));
    if (!nbx::NBXDatabaseLogical::isLogicalDatabase(database))
        orders->addAction(columnEntry("Generation Order", dc::generationOrder));
    auto* filter = new QActionGroup(columns);
    filter->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    filter->addAction(columnEntry("&PK " + column + "s Only", dc::keyColumnsOnly));
    columns->addSeparator();
    columnEntry("&FK " + column + "s", dc::foreignKeyColumns);
    columns->addSeparator();
    columnEntry("&Alphabetical", dc::alphabetical);
    columns->addSeparator();
    addEntry(*columns, "&Contents", dc::columnContents, diagram, browse(dc::columnContents));
    addEntry(*columns, "&Default Font and Color", dc::columnFontAndColor, diagram, browse(dc::columnFontAndColor));

    auto* relations = new QMenu(QStringLiteral("Display &Relation"), &menu);
    relations->setObjectName(QStringLiteral("displayRelationMenu"));
    addEntry(*relations, "&Name", dc::relationName, diagram, toggle(dc::relationName));
    addEntry(*relations, "&Parent to Child Phrase", dc::parentToChildPhrase, diagram, toggle(dc::parentToChildPhrase));
    addEntry(*relations, "&Child to Parent Phrase", dc::childToParentPhrase, diagram, toggle(dc::childToParentPhrase));
    // Only these notations draw the cardinality as a label.
    const Notation notation = view.canvas().options().notation;
    if (notation == Notation::IDEF1X || notation == Notation::Barker)
        addEntry(*relations, "&Cardinality", dc::relationCardinality, diagram, toggle(dc::relationCardinality));
    relations->addSeparator();
    addEntry(*relations, "&Properties", dc::relationDisplayProperties, diagram, browse(dc::relationDisplayProperties));

    menu.insertMenu(first, tables);
    menu.insertMenu(first, columns);
    menu.insertMenu(first, relations);
    if (first != nullptr) menu.insertSeparator(first);
}

void addDiagramPropertiesEntry(QMenu& menu, shell::CMainFrame& frame, CnubixView& view) {
    menu.addSeparator();
    QPointer<CnubixView> window(&view);
    QAction* entry = menu.addAction(QStringLiteral("&Properties"), &menu, [window, &frame] {
        if (window != nullptr) runPropertyCommand(frame, *window, dc::diagramProperties);
    });
    entry->setData(dc::diagramProperties);
}

void installDisplayCommands() {
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        commands.setEnabledRule(shell::command::drawingProperties,
                                [&frame] { return frame.propertyBrowserPane() != nullptr; });
        commands.setHandler(shell::command::drawingProperties, [&frame] { selectInPropertyBrowser(frame, nullptr); });
    });
}

}  // namespace qm::diagram
