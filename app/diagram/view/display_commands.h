#pragma once
// The diagram's display options as the user switches them from the canvas
// menu: what the boxes show of tables (owner, shadow), of columns (the key
// columns first or generation order, primary-key columns only, foreign-key
// columns, alphabetical) and of relations (name, phrases, cardinality). Each
// switch is one undoable change of the model, the diagram's own option or
// the column entry of its current perspective, and every open window of the
// diagram follows the model. Beside them, the commands that open the
// property browser on a display setting: the diagram on one of its pages,
// its perspective (on tables or on columns of tables) and its theme's
// default font and colour of tables and of columns.

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

namespace opf {
class object;
}

namespace qm::shell {
class CMainFrame;
}

namespace qm::diagram {

class CnubixView;

namespace display_command {
inline constexpr int tableOwner = 32825;
inline constexpr int tableShadow = 32826;
inline constexpr int relationName = 32832;
inline constexpr int parentToChildPhrase = 32988;
inline constexpr int childToParentPhrase = 32989;
inline constexpr int relationCardinality = 32833;
inline constexpr int keyColumnsFirst = 32821;
inline constexpr int generationOrder = 32824;
inline constexpr int keyColumnsOnly = 32822;
inline constexpr int foreignKeyColumns = 33372;
inline constexpr int alphabetical = 33293;

// The property browser.
inline constexpr int showProperties = 44546;
inline constexpr int diagramProperties = 32980;
inline constexpr int relationDisplayProperties = 32834;
inline constexpr int diagramPage = 32831;
inline constexpr int headerGraphics = 33316;
inline constexpr int tableContents = 33334;
inline constexpr int columnContents = 33336;
inline constexpr int tableFontAndColor = 33335;
inline constexpr int columnFontAndColor = 33337;
inline constexpr int displayedContents = 33338;
inline constexpr int defaultGraphics = 33317;
}  // namespace display_command

struct DisplayCommandState {
    bool enabled = false;
    bool checked = false;
};

// The entry of the diagram's current perspective for columns inside
// tables; null when the perspective shows none.
opf::object* columnDisplayOptions(const opf::object* diagram);

// The state a menu shows for one of the display-option commands.
DisplayCommandState displayCommandState(const opf::object* diagram, int command);
// Runs one display-option command on the diagram; false when the command
// does not apply (no column entry) or the model refused, the display left
// as it was.
bool runDisplayCommand(opf::object* diagram, int command);

// Shows the property browser and the object in it (none: the pane alone);
// the diagram's own selection stays as it is.
void selectInPropertyBrowser(shell::CMainFrame& frame, opf::object* object);
// Brings the page with the dialog id to the front of the property
// browser's sheet; false when the sheet shows no such page.
bool activatePropertyPage(shell::CMainFrame& frame, int pageId);
// The diagram's current perspective in the property browser, its tree
// open at the owner types of the path (outermost first).
void openPerspectiveAt(shell::CMainFrame& frame, const opf::object* diagram, std::vector<std::uint32_t> path);

// Runs one of the property-browser commands for the diagram of the view:
// the pane shown, and what the command names selected in it (the diagram's
// own selection left alone).
void runPropertyCommand(shell::CMainFrame& frame, CnubixView& view, int command);

// What a box's or a row's menu opens in the property browser: the
// diagram's perspective with its tree open at the item's types (outermost
// first, as ownerTypePath gives them), and the graphics template the item
// is drawn with (nothing is shown when it has none).
void openDisplayedContents(shell::CMainFrame& frame, CnubixView& view, std::vector<std::uint32_t> ownerTypes);
void openDefaultGraphics(shell::CMainFrame& frame, opf::object* graphicsTemplate);
// The meta types of the object and of its owners, outermost owner first,
// the model left out.
std::vector<std::uint32_t> ownerTypePath(const opf::object* o);

// Where the Perspective page's tree is told which type row to open on: the
// program hands over the page library's list (the pages stand above the
// diagram).
using OwnerTypePathSink = std::function<void(std::vector<std::uint32_t>)>;
void setOwnerTypePathSink(OwnerTypePathSink sink);

// The canvas menu's "Display" popups of tables, columns and relations, each
// entry with its check mark, put at the top of the menu; the "&Properties"
// of the diagram appended at its end by addDiagramPropertiesEntry.
void addDisplayMenus(QMenu& menu, shell::CMainFrame& frame, CnubixView& view);
void addDiagramPropertiesEntry(QMenu& menu, shell::CMainFrame& frame, CnubixView& view);

// Gives the frame's "Propertie&s..." its handler (once per process).
void installDisplayCommands();

}  // namespace qm::diagram
