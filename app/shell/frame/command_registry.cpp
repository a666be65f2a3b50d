#include "frame/command_registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <array>

#include "frame/after_paints.h"
#include "frame/command_ids.h"
#include "frame/tool_button_states.h"
#include "images/icon_set.h"

namespace qm::shell {
namespace {

constexpr auto kCommands = std::to_array<CommandSpec>({
    {command::fileNew, "&New", "Ctrl+N", "Create a new model", false},
    {command::fileOpen, "&Open...", "Ctrl+O", "Open an existing model", false},
    {command::fileClose, "&Close", "", "Close the model", false},
    {command::fileSave, "&Save", "Ctrl+S", "Save the model", false},
    {command::fileSaveAs, "Save &As...", "", "Save the model under a new name", false},
    {command::exportXml, "&XML", "", "Export the model as an XML file", false},
    {command::exportJpg, "&JPG", "", "Export the active diagram as a JPEG picture", false},
    {command::exportDib, "&DIB/Bitmap", "", "Export the active diagram as a bitmap", false},
    {command::exportEmf, "&Windows Enhanced Meta File", "", "Export the active diagram as an enhanced metafile", false},
    {command::appExit, "E&xit", "", "Quit the application", false},
    {command::editUndo, "&Undo", "Ctrl+Z", "Undo the last change", false},
    {command::editRedo, "&Redo", "Ctrl+Y", "Redo the last undone change", false},
    {command::editCopy, "&Copy", "Ctrl+C", "Copy the selection to the Clipboard", false},
    {command::editPaste, "&Paste", "Ctrl+V", "Insert Clipboard contents", false},
    {command::deleteItem, "Delete Item", "", "Delete the selected objects", false},
    {command::clearRecentFiles, "Clear &List...", "", "Remove all files from the recent file list", false},
    {command::autoLoadLastModel, "Auto Load Last Model", "", "Open the most recent model when the program starts",
     true},
    {command::zoomIn, "Zoom &In", "Ctrl++", "Zoom in", false},
    {command::zoomOut, "Zoom &Out", "Ctrl+-", "Zoom out", false},
    {command::writeMasterScripts, "Write &Master Scripts", "",
     "Write the scripts of the model's database into the scripts folder", false},
    {command::openLinkFirst, "Open Link &1", "Ctrl+1", "Open the first link of the selected object", false},
    {command::openLinkFirst + 1, "Open Link &2", "Ctrl+2", "Open the second link of the selected object", false},
    {command::openLinkFirst + 2, "Open Link &3", "Ctrl+3", "Open the third link of the selected object", false},
    {command::openLinkFirst + 3, "Open Link &4", "Ctrl+4", "Open the fourth link of the selected object", false},
    {command::openLinkFirst + 4, "Open Link &5", "Ctrl+5", "Open the fifth link of the selected object", false},
    {command::openLinkFirst + 5, "Open Link &6", "", "Open the sixth link of the selected object", false},
    {command::openLinkFirst + 6, "Open Link &7", "", "Open the seventh link of the selected object", false},
    {command::openLinkFirst + 7, "Open Link &8", "", "Open the eighth link of the selected object", false},
    {command::previousSelection, "Pre&vious Selection", "", "Select what was selected before", false},
    {command::nextSelection, "Ne&xt Selection", "", "Select again what Previous Selection stepped away from", false},
    {command::options, "&Options...", "", "Change the program's options", false},
    {command::customize, "&Customize...", "", "Customize the tool bars, their commands and the keyboard shortcuts",
     false},
    {command::customizeKeyboard, "Customize &Keyboard...", "", "Change the keyboard shortcuts of the commands", false},
    {command::helpTopics, "&Help Topics", "F1", "List Help topics", false},
    {command::whatsThisHelp, "&What's This? Help", "Shift+F1", "Display help for clicked buttons, menus and windows",
     false},
    {command::tipOfTheDay, "&Tip of the Day...", "", "Show a tip about the program", false},
    {command::checkForUpdate, "&Check for Update...", "", "Ask the maker whether a newer build exists", false},
    {command::autoCheckForUpdates, "A&uto Check for Updates", "", "Check for a newer build when the program starts",
     true},
    {command::sendFeedback, "Send &Feedback...", "", "Tell the maker what you think", false},
    {command::appAbout, "&About...", "", "Show the program's version", false},
    {command::toggleModelExplorer, "&Model Explorer", "F3", "Show or hide the Model Explorer", true},
    {command::toggleTemplateExplorer, "&Template Explorer", "", "Show or hide the Template Explorer", true},
    {command::toggleScriptExplorer, "&Script Explorer", "", "Show or hide the Script Explorer", true},
    {command::toggleFindResults, "&Find Results", "", "Show or hide the Find Results", true},
    {command::toggleValidationResults, "&Validation Results", "", "Show or hide the Validation Results", true},
    {command::goToParent, "Go To &Parent", "Ctrl+9", "Select the first parent of the selected object", false},
    {command::goToChild, "Go To &Child", "Ctrl+0", "Select the first child of the selected object", false},
    {command::goToSymbol, "&Go To", "Ctrl+G", "Go to the symbol of an object of the diagram", false},
    {command::goToInDiagram, "&Go To in Diagram", "", "Show the selected object's symbol in the active diagram",
     false},
    {command::goToInDiagramKey, "Go To in Diagram", "Ctrl+T",
     "Show the symbol of the object selected in the Model Explorer in the active diagram", false},
    {command::editFind, "&Find...", "", "Find objects with a certain value for a property", false},
    {command::validateModel, "&Validate...", "", "Check the model for errors and warnings", false},
    {command::inferKeysRelations, "&Infer Keys/Relations", "", "Derive keys and relations from indexes and names",
     false},
    {command::compareWithModel, "&Compare with Model...", "", "Compare the model with another model", false},
    {command::deriveNewModel, "&Derive New Model...", "", "Derive a new model from this model", false},
    {command::compareWithDatabase, "&Compare with Database...", "", "Compare the model with a database", false},
    {command::generateChangeScript, "Generate Change &Script...", "", "Write the script of the changes made", false},
    {command::transactionsSummary, "&Transactions Summary", "", "List the changes made to the model", false},
    {command::modelBrowser, "Model &Browser", "", "Browse the objects of the model", false},
    {command::metaModelBrowser, "&Meta Model Browser", "", "Browse the types of the meta model", false},
    {command::reports, "Reports", "", "Write reports on the model", false},
    {command::targetDatabase, "&Target Database", "", "Select Target Database", false},
    {command::modelType, "Model &Type", "", "Show the model's type and target database", false},
    {command::reverseEngineeringLog, "Reverse-Engineering &Log", "Shift+Ctrl+L",
     "Turn the log of reverse-engineering runs on or off", false},
    {command::createNewObject, "Create New Object", "", "Create New Object", false},
    {command::deleteSelectedObjects, "Delete Selected Object(s)", "", "Delete Selected Object(s)", false},
    {command::moveObjectUp, "Move Object Up In Order", "", "Move Object Up In Order", false},
    {command::moveObjectDown, "Move Object Down In Order", "", "Move Object Down In Order", false},
    {command::selectPreviousSibling, "Select Previous Sibling", "", "Select Previous Sibling", false},
    {command::selectNextSibling, "Select Next Sibling", "", "Select Next Sibling", false},
    {command::toggleTaskPanel, "&Shortcut Taskbar", "", "Show or hide the Shortcuts", true},
    {command::closeAllDocuments, "C&lose All Documents", "", "Close every diagram window", false},
    {command::moreWindows, "More Windows...", "", "List the diagram windows", false},
    {command::fullScreen, "&Full Screen", "Ctrl+F", "Show the window on the whole screen", true},
    {command::paneFloating, "&Floating", "", "Let the pane float, never docked", true},
    {command::paneDockable, "Doc&kable", "", "Let the pane dock again", true},
    {command::paneHide, "&Hide", "", "Close the pane", false},
    {command::style::office2000, "&Office 2000", "", "Show the window in this style", true},
    {command::style::officeXP, "Office &XP", "", "Show the window in this style", true},
    {command::style::office2003, "O&ffice 2003", "", "Show the window in this style", true},
    {command::style::nativeXP, "&Native XP", "", "Show the window in this style", true},
    {command::style::whidbey, "&Whidbey", "", "Show the window in this style", true},
    {command::style::office2007, "Offi&ce 2007", "", "Show the window in this style", true},
    {command::style::visualStudio2008, "&Visual Studio 2008", "", "Show the window in this style", true},
    {command::style::visio, "V&isio", "", "Show the window in this style", true},
    {command::style::visualStudio2010, "&Visual Studio 2010", "", "Show the window in this style", true},
    {command::skin::office2007Blue, "Office 2007 Blue", "", "Lay this skin over the window's style", true},
    {command::skin::office2007Aqua, "Office 2007 Aqua", "", "Lay this skin over the window's style", true},
    {command::skin::vistaBlue, "Vista Blue", "", "Lay this skin over the window's style", true},
    {command::skin::vistaBlack, "Vista Black", "", "Lay this skin over the window's style", true},
    {command::skin::vistaBlack2, "Vista Black2", "", "Lay this skin over the window's style", true},
    {command::skin::vistaSilver, "Vista Silver", "", "Lay this skin over the window's style", true},
    {command::skin::lunaBlue, "XP Luna Blue", "", "Lay this skin over the window's style", true},
    {command::skin::largeFontsBlue, "Large Fonts Blue", "", "Lay this skin over the window's style", true},
    {command::skin::extraLargeBlue, "Extra Large Blue", "", "Lay this skin over the window's style", true},
    {command::skin::homestead, "Homestead", "", "Lay this skin over the window's style", true},
    {command::skin::largeFontsHomestead, "Large Fonts Homestead", "", "Lay this skin over the window's style", true},
    {command::skin::extraLargeHomestead, "Extra Large Homestead", "", "Lay this skin over the window's style", true},
    {command::skin::metallic, "Metallic", "", "Lay this skin over the window's style", true},
    {command::skin::largeFontsMetallic, "Large Fonts Metallic", "", "Lay this skin over the window's style", true},
    {command::skin::extraLargeMetallic, "Extra Large Metallic", "", "Lay this skin over the window's style", true},
    {command::skin::royale, "XP Royale", "", "Lay this skin over the window's style", true},
    {command::skin::royaleLargeFonts, "Royale Large Fonts", "", "Lay this skin over the window's style", true},
    {command::skin::royaleExtraLarge, "Royale Extra Large", "", "Lay this skin over the window's style", true},
    {command::skin::office2010Black, "Office 2010 Black", "", "Lay this skin over the window's style", true},
    {command::skin::office2010Blue, "Office 2010 Blue", "", "Lay this skin over the window's style", true},
    {command::skin::office2010Silver, "Office 2010 Silver", "", "Lay this skin over the window's style", true},
    {command::skin::none, "&Default", "", "Show the window without a skin", true},
    {command::editCut, "Cu&t", "Ctrl+X", "Cut the selection and put it on the Clipboard", false},
    {command::filePrint, "&Print...", "Ctrl+P", "Print the active diagram", false},
    {command::filePageSetup, "Page Set&up...", "", "Change the printing options", false},
    {command::filePrintPreview, "Print Pre&view", "", "Preview and print the document", false},
    {command::selectTool, "&Select", "", "Select symbols on the diagram", false},
    {command::zoomTool, "&Zoom", "", "Zoom the diagram in where you click", false},
    {command::zoomToFit, "Zoom to &Fit", "", "Zoom Diagram to Fit", false},
    {command::zoomToSelection, "Zoom to &Selection", "", "Zoom to the selected symbols", false},
    {command::panTool, "&Pan", "", "Move the diagram by dragging it", false},
    {command::reverseEngineer, "&Reverse Engineer...", "", "Make a model from a database", false},
    {command::reverseEngineerScript, "Reverse Engineer from &Script...", "", "Make a model from a SQL script", false},
    {command::generateDatabase, "&Generate Database...", "", "Write the model's database script", false},
    {command::databaseConnection, "Database &Connection...", "", "Choose the database connection of the model", false},
    {command::drawingProperties, "Propertie&s...", "", "Show the properties of the selection", false},
    {command::draw::line, "&Line", "", "Draw a line", false},
    {command::draw::polyline, "Pol&yline", "", "Draw a line of several segments", false},
    {command::draw::polygon, "Poly&gon", "", "Draw a polygon", false},
    {command::draw::rectangle, "&Rectangle", "", "Draw a rectangle", false},
    {command::draw::ellipse, "&Ellipse", "", "Draw an ellipse", false},
    {command::draw::curve, "&Curve", "", "Draw a curve", false},
    {command::draw::closedCurve, "Closed C&urve", "", "Draw a closed curve", false},
    {command::draw::text, "&Text", "", "Place a text on the diagram", false},
    {command::draw::image, "&Image", "", "Place a picture on the diagram", false},
    {command::align::left, "Align &Left", "", "Align the selected symbols on their left edges", false},
    {command::align::center, "Align &Center", "", "Align the selected symbols on their vertical centres", false},
    {command::align::right, "Align &Right", "", "Align the selected symbols on their right edges", false},
    {command::align::top, "Align &Top", "", "Align the selected symbols on their top edges", false},
    {command::align::middle, "Align &Middle", "", "Align the selected symbols on their horizontal centres", false},
    {command::align::bottom, "Align &Bottom", "", "Align the selected symbols on their bottom edges", false},
    {command::nudge::up, "&Up", "Shift+Up", "Nudge the selected symbols up", false},
    {command::nudge::down, "&Down", "Shift+Down", "Nudge the selected symbols down", false},
    {command::nudge::left, "&Left", "Shift+Left", "Nudge the selected symbols left", false},
    {command::nudge::right, "&Right", "Shift+Right", "Nudge the selected symbols right", false},
    {command::structure::group, "&Group", "", "Group the selected symbols", false},
    {command::structure::ungroup, "&Ungroup", "", "Ungroup the selected groups", false},
    {command::structure::moveToFront, "&Move to Front", "", "Move the selected symbols in front of all others", false},
    {command::structure::moveToBack, "Move to &Back", "", "Move the selected symbols behind all others", false},
    {command::structure::moveForward, "Move &Forward", "", "Move the selected symbols one step forward", false},
    {command::structure::moveBackward, "M&ove Back", "", "Move the selected symbols one step back", false},
    {command::spacing::spaceAcross, "Space &Across", "", "Space the selected symbols evenly from left to right", false},
    {command::spacing::spaceDown, "Space &Down", "", "Space the selected symbols evenly from top to bottom", false},
    {command::spacing::sameWidth, "Same &Width", "", "Give the selected symbols the same width", false},
    {command::spacing::sameHeight, "Same &Height", "", "Give the selected symbols the same height", false},
    {command::spacing::sameSize, "Same &Size", "", "Give the selected symbols the same size", false},
    {command::canvasGrid, "&Grid", "", "Show the grid of the diagram", true},
    {command::canvasSnapToGrid, "S&nap to Grid", "", "Snap the symbols to the grid", true},
    {command::canvasPageBounds, "Page &Bounds", "", "Show the page bounds of the diagram", true},
    {command::canvasGridProperties, "Gri&d Properties...", "", "Change the grid of the diagram", false},
    {command::canvasRefresh, "&Refresh", "", "Draw the diagram again", false},
    {command::task::createTable, "Create Table", "", "Create Table", false},
    {command::task::createView, "Create View", "", "Create View", false},
    {command::task::createModelSubset, "Create Model Subset", "", "Create Model Subset", false},
    {command::task::validateModel, "Validate Model", "", "Validate Model", false},
    {command::task::runReports, "Run Reports", "", "Run Reports", false},
    {command::task::editNamingOptions, "Edit Naming Options", "", "Edit Naming Options", false},
    {command::task::compareModels, "Compare Models", "", "Compare Models", false},
    {command::task::createDiagram, "Create Diagram", "", "Create Diagram", false},
    {command::task::diagramProperties, "Diagram Properties", "", "Diagram Properties", false},
    {command::task::diagramTableOptions, "Diagram Table Options", "", "Diagram Table Options", false},
    {command::task::defaultTableGraphics, "Default Table Graphics", "", "Default Table Graphics", false},
    {command::task::diagramRelationOptions, "Diagram Relation Options", "", "Diagram Relation Options", false},
    {command::task::defaultRelationGraphics, "Default Relation Graphics", "", "Default Relation Graphics", false},
    {command::task::autoLayoutDiagram, "Auto Re-Arrange All Tables in Diagram", "", "Auto-Layout Diagram", false},
    {command::task::notation, "Select Diagram Notation", "", "Notation", false},
    {command::task::compareWithDatabase, "Compare Current Model With Database", "", "Compare With Database", false},
    {command::task::editCreateTableScript, "Edit Default Create Table Script", "", "Edit Default Create Table Script",
     false},
    {command::task::defaultColumnGraphics, "Default Column/PK/FK Graphics", "", "Default Column/PK/FK Graphics", false},
    {command::task::diagramColumnOptions, "Diagram Column Options", "", "Diagram Column Options", false},
    {command::task::createEntity, "Create Entity", "", "Create Entity", false},
});

}  // namespace

std::span<const CommandSpec> commandTable() { return kCommands; }

const CommandSpec* findCommand(int id) {
    for (const CommandSpec& spec : kCommands)
        if (spec.id == id) return &spec;
    return nullptr;
}

CommandRegistry::CommandRegistry(QWidget* owner) : QObject(owner) {
    // Each update pass changes states the bars' buttons show.
    if (QCoreApplication* application = QCoreApplication::instance()) followActionStatesCheaply(*application);
    for (const CommandSpec& spec : kCommands) {
        auto* action = new QAction(QString::fromUtf8(spec.text), owner);
        action->setObjectName(QString("command%1").arg(spec.id));
        action->setData(spec.id);
        if (spec.shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromUtf8(spec.shortcut)));
        action->setStatusTip(QString::fromUtf8(spec.tip));
        action->setToolTip(QString::fromUtf8(spec.tip));
        action->setCheckable(spec.checkable);
        action->setIcon(CommandIcon(spec.id));
        owner->addAction(action);
        const int id = spec.id;
        connect(action, &QAction::triggered, this, [this, id] { runHandler(id); });
        entries_[id].action = action;
    }
}

QAction* CommandRegistry::action(int id) const {
    auto found = entries_.find(id);
    return found != entries_.end() ? found->second.action : nullptr;
}

void CommandRegistry::setHandler(int id, std::function<void()> handler) {
    entries_.at(id).handler = std::move(handler);
}

void CommandRegistry::setEnabledRule(int id, std::function<bool()> rule) { entries_.at(id).enabled = std::move(rule); }

void CommandRegistry::setCheckedRule(int id, std::function<bool()> rule) { entries_.at(id).checked = std::move(rule); }

bool CommandRegistry::hasHandler(int id) const {
    auto found = entries_.find(id);
    return found != entries_.end() && static_cast<bool>(found->second.handler);
}

bool CommandRegistry::isEnabled(int id) {
    runPendingPass();
    const QAction* found = action(id);
    return found != nullptr && found->isEnabled();
}

bool CommandRegistry::run(int id) {
    // Asked now, whatever runs: the answer decides.
    updateAllStates();
    QAction* found = action(id);
    if (found == nullptr || !found->isEnabled()) return false;
    found->trigger();
    return true;
}

void CommandRegistry::runHandler(int id) {
    auto found = entries_.find(id);
    // A shortcut that comes before the pass after a change found the
    // action as the change before left it.
    if (passAfterPaints_) {
        runPendingPass();
        if (found != entries_.end() && !found->second.action->isEnabled()) return;
    }
    if (found != entries_.end() && found->second.handler) {
        // The passes asked for while the command runs (its change's end, the
        // selection it moved) would each show a state the pass after it
        // replaces: they wait for that pass. A dialog's own event loop, run
        // by the handler, sees them at once.
        const int outerLevel = handlerLoopLevel_;
        ++handlerDepth_;
        handlerLoopLevel_ = QThread::currentThread()->loopLevel();
        found->second.handler();
        --handlerDepth_;
        handlerLoopLevel_ = outerLevel;
    }
    // A command run from within another's handler leaves the pass to it.
    if (handlerDepth_ == 0) updateAllStates();
}

void CommandRegistry::updateStates() {
    if (handlerDepth_ > 0 && QThread::currentThread()->loopLevel() == handlerLoopLevel_) return;
    updateAllStates();
}

void CommandRegistry::updateStatesAfterPaints() {
    if (passAfterPaints_) return;
    passAfterPaints_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    runAfterPaints(this, [this] { runPendingPass(); });
}

void CommandRegistry::runPendingPass() {
    if (passAfterPaints_) updateAllStates();
}

bool CommandRegistry::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // A shortcut is matched after its override is asked for.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu: runPendingPass(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void CommandRegistry::updateAllStates() {
    // Whatever asked for it, this pass is the one asked for after the paints.
    if (passAfterPaints_) {
        passAfterPaints_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    ++updatePass_;
    for (auto& [id, entry] : entries_) {
        entry.action->setEnabled(!entry.enabled || entry.enabled());
        if (entry.action->isCheckable()) entry.action->setChecked(entry.checked && entry.checked());
    }
}

}  // namespace qm::shell
