#pragma once
// The ids of the program's commands. A command id names one action, shared
// by the menus, the tool bars and the keyboard shortcuts.

namespace qm::shell::command {

inline constexpr int separator = 0;

inline constexpr int fileNew = 57600;
inline constexpr int fileOpen = 57601;
inline constexpr int fileClose = 57602;
inline constexpr int fileSave = 57603;
inline constexpr int fileSaveAs = 57604;
// The current model as an XML file (menu "&File" > "&Export").
inline constexpr int exportXml = 32962;
// The active diagram as a picture: JPEG, device-independent bitmap, enhanced metafile.
inline constexpr int exportJpg = 32963;
inline constexpr int exportDib = 33125;
inline constexpr int exportEmf = 33325;
inline constexpr int appExit = 57665;

inline constexpr int editUndo = 57643;
inline constexpr int editRedo = 57644;
inline constexpr int deleteItem = 32798;
inline constexpr int editCopy = 57634;
inline constexpr int editPaste = 57637;

// The placeholders that stand for the undo and redo lists in menus.
inline constexpr int undoListPlaceholder = 33102;
inline constexpr int redoListPlaceholder = 33103;
// List entries: entry i undoes (redoes) i + 1 transactions.
inline constexpr int undoListFirst = 33081;
inline constexpr int redoListFirst = 33104;
// The lists show at most this many names.
inline constexpr int undoListLength = 5;

// The diagram windows: all closed (the program goes on), or listed to
// activate or close some of them.
inline constexpr int closeAllDocuments = 33017;
inline constexpr int moreWindows = 33018;

// The window's look: a style (menu "&Styles") and a skin laid over it
// (menu "&Skins").
namespace style {
inline constexpr int office2000 = 33129;
inline constexpr int officeXP = 33130;
inline constexpr int office2003 = 33131;
inline constexpr int nativeXP = 33132;
inline constexpr int whidbey = 33133;
inline constexpr int office2007 = 33134;
inline constexpr int visualStudio2008 = 33135;
inline constexpr int visio = 33136;
inline constexpr int visualStudio2010 = 33137;
}  // namespace style
namespace skin {
inline constexpr int office2007Blue = 33140;
inline constexpr int office2007Aqua = 33141;
inline constexpr int vistaBlue = 33142;
inline constexpr int vistaBlack = 33143;
inline constexpr int vistaSilver = 33144;
inline constexpr int extraLargeBlue = 33146;
inline constexpr int largeFontsBlue = 33147;
inline constexpr int lunaBlue = 33148;
inline constexpr int extraLargeHomestead = 33150;
inline constexpr int largeFontsHomestead = 33151;
inline constexpr int homestead = 33152;
inline constexpr int extraLargeMetallic = 33153;
inline constexpr int largeFontsMetallic = 33154;
inline constexpr int metallic = 33155;
inline constexpr int royaleExtraLarge = 33156;
inline constexpr int royaleLargeFonts = 33157;
inline constexpr int royale = 33158;
inline constexpr int vistaBlack2 = 33159;
inline constexpr int none = 33160;
inline constexpr int office2010Black = 33364;
inline constexpr int office2010Blue = 33365;
inline constexpr int office2010Silver = 33366;
}  // namespace skin
// In a menu table these stand for the "&Styles" and "&Skins" submenus.
inline constexpr int stylesMenu = -1;
inline constexpr int skinsMenu = -2;
// In the "&File" menu it stands for the "&Export" submenu.
inline constexpr int exportMenu = -3;
// In the "&File" menu it stands for the print pop-up (print, page set-up, preview).
inline constexpr int printMenu = -4;
// In the "&Tools" menu it stands for the "&Nudge" submenu.
inline constexpr int nudgeMenu = -5;

// The menu of a pane's caption ("PopupPanes"): the pane floats and may not
// dock, may dock again, or closes. Panes do not auto-hide.
inline constexpr int paneFloating = 33077;
inline constexpr int paneDockable = 33078;
inline constexpr int paneHide = 33080;

// The customise sheet: on its first page (tool bars), or on its keyboard page.
inline constexpr int customize = 33076;
inline constexpr int customizeKeyboard = 9607;

// The main window on the whole screen, and back.
inline constexpr int fullScreen = 301;

inline constexpr int toggleModelExplorer = 32800;
inline constexpr int toggleTemplateExplorer = 33006;
inline constexpr int toggleScriptExplorer = 33007;

// The zoom of the active diagram: the commands, and the zoom combo and the
// zoom slider, which are controls on their bars.
inline constexpr int zoomIn = 32992;
inline constexpr int zoomOut = 32993;
inline constexpr int zoomCombo = 32994;
inline constexpr int zoomSlider = 32854;

// Writes the master scripts of the model's database into the user's
// scripts folder, where users edit them.
inline constexpr int writeMasterScripts = 32982;

// Open the n-th link (from 0) of the selected object: openLinkFirst + n.
inline constexpr int openLinkFirst = 33304;
inline constexpr int openLinkCount = 8;

// Steps through the selection history.
inline constexpr int nextSelection = 32783;
inline constexpr int previousSelection = 32789;
inline constexpr int options = 32802;
// The help: its default topic (F1), and the topic of the part of the window
// the user clicks next (Shift+F1).
inline constexpr int helpTopics = 57670;
inline constexpr int whatsThisHelp = 57669;
inline constexpr int tipOfTheDay = 32909;
inline constexpr int appAbout = 57664;
inline constexpr int checkForUpdate = 33000;
inline constexpr int autoCheckForUpdates = 33292;
inline constexpr int sendFeedback = 33295;

// Recent file i (from 0) is command recentFileFirst + i; in a menu the first
// id stands for the whole list.
inline constexpr int recentFileFirst = 57616;
inline constexpr int clearRecentFiles = 32903;
inline constexpr int autoLoadLastModel = 33296;

// Show the first parent (child) of the selected object: the parent table of a
// relation or table, the parent column of a column.
inline constexpr int goToParent = 32916;
inline constexpr int goToChild = 32917;
// The active diagram's Go To: a symbol picked from the diagram's objects.
inline constexpr int goToSymbol = 305;
// The symbol of the selected explorer item (or of the selection) selected and
// centred in the active diagram; Ctrl+T runs it for the Model Objects tree.
inline constexpr int goToInDiagram = 32891;
inline constexpr int goToInDiagramKey = 325;

// Checks and searches over the current model; their results are listed in
// the Validation Results and Find Results panes.
inline constexpr int editFind = 57636;
inline constexpr int validateModel = 32864;
inline constexpr int inferKeysRelations = 33322;
inline constexpr int toggleFindResults = 33290;
inline constexpr int toggleValidationResults = 33291;

// Shows the model's type and target database, where the user changes them
// (both ids run the same command).
inline constexpr int modelType = 33361;
inline constexpr int targetDatabase = 33064;
// Lists everything the recorded change history changed in the model.
inline constexpr int transactionsSummary = 32934;
// Turns the log of reverse-engineering runs on or off (Shift+Ctrl+L).
inline constexpr int reverseEngineeringLog = 33164;

// The object commands of the property browser, which the frame forwards to it.
inline constexpr int createNewObject = 32838;
inline constexpr int deleteSelectedObjects = 32856;
inline constexpr int moveObjectUp = 32935;
inline constexpr int moveObjectDown = 32936;
inline constexpr int selectPreviousSibling = 33004;
inline constexpr int selectNextSibling = 33005;

// The task panel ("Shortcuts") and its items; an item's id is its command.
inline constexpr int toggleTaskPanel = 32911;
namespace task {
inline constexpr int createTable = 33029;
inline constexpr int createView = 33030;
inline constexpr int createModelSubset = 33031;
inline constexpr int validateModel = 33032;
inline constexpr int runReports = 33033;
inline constexpr int editNamingOptions = 33034;
inline constexpr int compareModels = 33035;
inline constexpr int createDiagram = 33042;
inline constexpr int diagramProperties = 33044;
inline constexpr int diagramTableOptions = 33046;
inline constexpr int defaultTableGraphics = 33048;
inline constexpr int diagramRelationOptions = 33050;
inline constexpr int defaultRelationGraphics = 33052;
inline constexpr int autoLayoutDiagram = 33054;
inline constexpr int notation = 33056;
inline constexpr int compareWithDatabase = 33062;
inline constexpr int targetDatabase = 33064;
inline constexpr int editCreateTableScript = 33066;
inline constexpr int defaultColumnGraphics = 33184;
inline constexpr int diagramColumnOptions = 33259;
inline constexpr int createEntity = 33359;
}  // namespace task

// Cut: the selected objects copied to the clipboard, then deleted.
inline constexpr int editCut = 57635;
// Printing of the active diagram.
inline constexpr int filePrint = 57607;
inline constexpr int filePageSetup = 57605;
inline constexpr int filePrintPreview = 57609;
// The quick-find box of the Standard bar: a text confirmed in it is searched
// at once; it lists the texts searched recently.
inline constexpr int findCombo = 32804;

// The Objects bar's selection tool: the diagram leaves its creation tool.
inline constexpr int selectTool = 44525;

// The Zoom bar's diagram tools besides Zoom In and Out: zoom by clicking,
// zoom to the whole diagram, zoom to the selection, move the view by dragging.
inline constexpr int zoomTool = 44553;
inline constexpr int zoomToFit = 44560;
inline constexpr int zoomToSelection = 44563;
inline constexpr int panTool = 44545;

// The Database bar: reading a database into a model (from a live database, or
// from a SQL script, which has no action and stays disabled), writing a model
// to a database, and the model's connection.
inline constexpr int reverseEngineer = 32861;
inline constexpr int reverseEngineerScript = 33321;
inline constexpr int generateDatabase = 32862;
inline constexpr int databaseConnection = 33003;

// The Drawing bar: the property browser of the selection, and the tools that
// draw shapes, text and pictures on a diagram.
inline constexpr int drawingProperties = 44546;
namespace draw {
inline constexpr int line = 44518;
inline constexpr int polyline = 44522;
inline constexpr int polygon = 44521;
inline constexpr int rectangle = 44524;
inline constexpr int ellipse = 44520;
inline constexpr int curve = 44514;
inline constexpr int closedCurve = 44516;
inline constexpr int text = 44526;
inline constexpr int image = 44517;
}  // namespace draw

// The Align, Nudge, Structure and Layout bars over the selected symbols of
// the active diagram.
namespace align {
inline constexpr int left = 44600;
inline constexpr int center = 44601;
inline constexpr int right = 44602;
inline constexpr int top = 44603;
inline constexpr int middle = 44604;
inline constexpr int bottom = 44605;
}  // namespace align
namespace nudge {
inline constexpr int up = 44543;
inline constexpr int down = 44540;
inline constexpr int left = 44541;
inline constexpr int right = 44542;
}  // namespace nudge
namespace structure {
inline constexpr int group = 44536;
inline constexpr int ungroup = 44550;
inline constexpr int moveToFront = 44533;
inline constexpr int moveToBack = 44507;
inline constexpr int moveForward = 44531;
inline constexpr int moveBackward = 44508;
}  // namespace structure
namespace spacing {
inline constexpr int spaceAcross = 44610;
inline constexpr int spaceDown = 44611;
inline constexpr int sameWidth = 44612;
inline constexpr int sameHeight = 44613;
inline constexpr int sameSize = 44614;
}  // namespace spacing

// The Canvas bar: the active diagram's grid, snapping and page bounds.
inline constexpr int canvasGrid = 44534;
inline constexpr int canvasSnapToGrid = 44549;
inline constexpr int canvasPageBounds = 44544;
// The Grid page of the active diagram in the property browser, and the
// redrawing of the active diagram from its model.
inline constexpr int canvasGridProperties = 44535;
inline constexpr int canvasRefresh = 33167;

// Commands whose dialogs and wizards stand in the libraries above the shell:
// disabled in a frame those have not extended.
inline constexpr int compareWithModel = 181;
inline constexpr int deriveNewModel = 2225;
inline constexpr int compareWithDatabase = 32887;
inline constexpr int generateChangeScript = 33315;
inline constexpr int modelBrowser = 32965;
inline constexpr int metaModelBrowser = 32966;
inline constexpr int reports = 32964;

}  // namespace qm::shell::command
