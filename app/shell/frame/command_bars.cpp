#include "frame/command_bars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "frame/command_ids.h"
#include "frame/command_registry.h"

namespace qm::shell {
namespace {

using namespace command;

const std::vector<BarSpec>& menus() {
    static const std::vector<BarSpec> table{
        {"&File",
         {fileNew, fileOpen, fileClose, separator, fileSave, fileSaveAs, separator, printMenu, separator, exportMenu,
          separator, recentFileFirst, clearRecentFiles, autoLoadLastModel, separator, appExit}},
        {"&Edit",
         {undoListPlaceholder, redoListPlaceholder, separator, editUndo, editRedo, separator, editCut, editCopy,
          editPaste, separator, deleteItem, separator, editFind, separator, previousSelection, nextSelection,
          goToParent, goToChild, separator, canvasGrid, canvasSnapToGrid, canvasPageBounds, canvasGridProperties,
          canvasRefresh, goToSymbol}},
        {"&Tools",
         {validateModel, inferKeysRelations, compareWithModel, deriveNewModel, reports, separator, transactionsSummary,
          modelBrowser, metaModelBrowser, separator, nudgeMenu, separator, options, customize, customizeKeyboard}},
        {"&Database",
         {reverseEngineer, reverseEngineerScript, separator, generateDatabase, generateChangeScript, separator,
          compareWithDatabase, databaseConnection, separator, modelType, targetDatabase}},
        {"&Window",
         {toggleModelExplorer, toggleTemplateExplorer, toggleScriptExplorer, toggleFindResults, toggleValidationResults,
          toggleTaskPanel, separator, closeAllDocuments, moreWindows, separator, fullScreen, separator, stylesMenu,
          skinsMenu}},
        {"&Help",
         {helpTopics, whatsThisHelp, separator, tipOfTheDay, separator, checkForUpdate, autoCheckForUpdates,
          sendFeedback, separator, appAbout}},
    };
    return table;
}

// The submenus a menu's negative id stands for: stylesMenu (-1), skinsMenu (-2), exportMenu (-3),
// printMenu (-4), nudgeMenu (-5).
const std::vector<BarSpec>& submenus() {
    static const std::vector<BarSpec> table{
        {"&Styles",
         {style::office2000, style::officeXP, style::office2003, style::nativeXP, style::whidbey, style::office2007,
          style::visualStudio2008, style::visio, style::visualStudio2010}},
        {"&Skins",
         {skin::office2007Blue,
          skin::office2007Aqua,
          skin::office2010Black,
          skin::office2010Blue,
          skin::office2010Silver,
          separator,
          skin::vistaBlue,
          skin::vistaBlack,
          skin::vistaBlack2,
          skin::vistaSilver,
          separator,
          skin::lunaBlue,
          skin::largeFontsBlue,
          skin::extraLargeBlue,
          skin::homestead,
          skin::largeFontsHomestead,
          skin::extraLargeHomestead,
          skin::metallic,
          skin::largeFontsMetallic,
          skin::extraLargeMetallic,
          separator,
          skin::royale,
          skin::royaleLargeFonts,
          skin::royaleExtraLarge,
          separator,
          skin::none}},
        {"&Export", {exportXml, exportJpg, exportDib, exportEmf}},
        {"&Print", {filePrint, filePageSetup, filePrintPreview}},
        {"&Nudge", {nudge::up, nudge::down, nudge::left, nudge::right}},
    };
    return table;
}

void addCommands(QMenu& menu, const std::vector<int>& commands, CommandRegistry& registry) {
    for (int id : commands) {
        if (id == separator) {
            menu.addSeparator();
        } else {
            menu.addAction(registry.action(id));
        }
    }
}

// The Objects bar (objects_bar) takes its place after the Standard bar.
const std::vector<BarSpec>& toolBars() {
    static const std::vector<BarSpec> table{
        {"Standard",
         {fileNew,   fileOpen,   fileSave,  separator, filePrint,     separator, editCut,           editCopy,
          editPaste, deleteItem, separator, editUndo,  editRedo,      separator, previousSelection, nextSelection,
          separator, editFind,   findCombo, separator, whatsThisHelp, helpTopics}},
        {"Zoom", {zoomTool, zoomIn, zoomOut, zoomCombo, zoomToFit, zoomToSelection, panTool}},
        {"Database",
         {reverseEngineer, reverseEngineerScript, separator, generateDatabase, generateChangeScript, separator,
          compareWithDatabase, separator, databaseConnection, separator, targetDatabase}},
        {"Drawing",
         {drawingProperties, separator, draw::line, draw::polyline, draw::polygon, draw::rectangle, draw::ellipse,
          draw::curve, draw::closedCurve, draw::text, draw::image}},
        {"Selection Edit",
         {createNewObject, deleteSelectedObjects, separator, previousSelection, nextSelection, separator,
          selectNextSibling, selectPreviousSibling, separator, editUndo, editRedo, separator, moveObjectUp,
          moveObjectDown}},
        {"Align", {align::left, align::center, align::right, separator, align::top, align::middle, align::bottom}},
        {"Nudge", {nudge::up, nudge::down, nudge::left, nudge::right}},
        {"Structure",
         {structure::group, structure::ungroup, separator, structure::moveToFront, structure::moveToBack,
          structure::moveForward, structure::moveBackward}},
        {"Layout",
         {spacing::spaceAcross, spacing::spaceDown, separator, spacing::sameWidth, spacing::sameHeight,
          spacing::sameSize}},
        {"Canvas", {canvasGrid, canvasSnapToGrid, canvasPageBounds}},
        {"Zoom Slider", {zoomSlider}},
    };
    return table;
}

}  // namespace

std::span<const BarSpec> menuTable() { return menus(); }
std::span<const BarSpec> toolBarTable() { return toolBars(); }

std::vector<int> menuCommands(const BarSpec& menu) {
    std::vector<int> commands;
    for (int id : menu.commands) {
        if (id < 0) {
            const std::vector<int>& sub = submenus().at(static_cast<size_t>(-id - 1)).commands;
            std::copy_if(sub.begin(), sub.end(), std::back_inserter(commands), [](int c) { return c != separator; });
        } else if (id != separator && id != recentFileFirst) {
            commands.push_back(id);
        }
    }
    return commands;
}

void placeToolBarCommands(QToolBar& bar, const std::vector<int>& commands, CommandRegistry& registry,
                          ToolBarPlacement& placement, ListMenus& lists) {
    for (int id : commands) {
        if (id == separator) {
            bar.addSeparator();
            continue;
        }
        if (auto kept = placement.controls.find(id); kept != placement.controls.end()) {
            bar.addAction(kept->second);
            continue;
        }
        if (QWidget* control = makeBarControl(id, &bar)) {
            placement.controls[id] = bar.addWidget(control);
            continue;
        }
        QAction* action = registry.action(id);
        if (action == nullptr) continue;
        bar.addAction(action);
        if (!placement.listButtons || (id != editUndo && id != editRedo)) continue;
        auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
        if (button == nullptr) continue;
        auto* list = new QMenu(button);
        list->setObjectName(id == editUndo ? "undoButtonMenu" : "redoButtonMenu");
        button->setMenu(list);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        (id == editUndo ? lists.undoButtonMenu : lists.redoButtonMenu) = list;
    }
}

ListMenus buildCommandBars(QMainWindow& window, CommandRegistry& registry,
                           std::map<QString, ToolBarPlacement>* placements) {
    ListMenus lists;
    for (const BarSpec& spec : menus()) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(spec.title));
        QObject::connect(menu, &QMenu::aboutToShow, &registry, &CommandRegistry::updateStates);
        for (int id : spec.commands) {
            if (id == separator) {
                menu->addSeparator();
            } else if (id == recentFileFirst) {
                lists.recentMenu = menu->addMenu("Recent &Files");
                lists.recentMenu->setObjectName("recentFilesMenu");
            } else if (id < 0) {
                const BarSpec& sub = submenus().at(static_cast<size_t>(-id - 1));
                QMenu* submenu = menu->addMenu(QString::fromUtf8(sub.title));
                submenu->setObjectName(id == stylesMenu  ? "stylesMenu"
                                       : id == skinsMenu ? "skinsMenu"
                                       : id == printMenu ? "printMenu"
                                       : id == nudgeMenu ? "nudgeMenu"
                                                         : "exportMenu");
                QObject::connect(submenu, &QMenu::aboutToShow, &registry, &CommandRegistry::updateStates);
                addCommands(*submenu, sub.commands, registry);
            } else if (id == undoListPlaceholder) {
                lists.undoMenu = menu->addMenu("&Undo");
                lists.undoMenu->setObjectName("undoListMenu");
            } else if (id == redoListPlaceholder) {
                lists.redoMenu = menu->addMenu("&Redo");
                lists.redoMenu->setObjectName("redoListMenu");
            } else {
                menu->addAction(registry.action(id));
            }
        }
    }
    for (const BarSpec& spec : toolBars()) {
        // The zoom slider is docked on a row of its own.
        if (spec.commands == std::vector<int>{zoomSlider}) window.addToolBarBreak();
        QToolBar* bar = window.addToolBar(QString::fromUtf8(spec.title));
        bar->setObjectName(QString::fromUtf8(spec.title));
        ToolBarPlacement placement;
        // The undo and redo buttons of the first bar that has them (the
        // Standard bar) drop down the list of names.
        placement.listButtons = lists.undoButtonMenu == nullptr &&
                                std::find(spec.commands.begin(), spec.commands.end(), editUndo) != spec.commands.end();
        placeToolBarCommands(*bar, spec.commands, registry, placement, lists);
        if (placements != nullptr) (*placements)[bar->objectName()] = std::move(placement);
    }
    return lists;
}

}  // namespace qm::shell
