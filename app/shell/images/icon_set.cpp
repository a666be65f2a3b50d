#include "images/icon_set.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <array>

#include "frame/command_ids.h"
#include "images/type_images.h"

namespace qm::shell {
namespace {

// The strip positions drawn (icons/types/type_NNN.svg).
constexpr auto kTypeImages = std::to_array<int>(
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  12,  13,  14,  15,  17,  18,  19,  22,  23,  24,  26,
     27, 28, 29, 30, 33, 34, 35, 36, 37, 38,  41,  42,  43,  44,  45,  46,  47,  48,  50,  51,  53,  54,
     56, 57, 58, 59, 60, 61, 62, 63, 65, 66,  67,  68,  69,  70,  73,  74,  75,  76,  77,  78,  79,  80,
     81, 82, 83, 84, 85, 86, 90, 96, 98, 99,  100, 101, 102, 103, 104, 105, 109, 115, 116, 117, 123, 124,
     125});

struct CommandPicture {
    int id;
    const char* picture;  // icons/commands/<picture>.svg
};

constexpr auto kCommandPictures = std::to_array<CommandPicture>({
    {command::fileNew, "new"},
    {command::fileOpen, "open"},
    {command::fileClose, "close"},
    {command::fileSave, "save"},
    {command::fileSaveAs, "save_as"},
    {command::filePrint, "print"},
    {command::exportXml, "export_xml"},
    {command::exportJpg, "export_jpg"},
    {command::exportDib, "export_dib"},
    {command::exportEmf, "export_emf"},
    {command::filePageSetup, "page_setup"},
    {command::filePrintPreview, "print_preview"},
    {command::clearRecentFiles, "clear_list"},
    {command::autoLoadLastModel, "auto_load"},
    {command::appExit, "exit"},
    {command::editUndo, "undo"},
    {command::editRedo, "redo"},
    {command::editCut, "cut"},
    {command::editCopy, "copy"},
    {command::editPaste, "paste"},
    {command::deleteItem, "delete"},
    {command::editFind, "find"},
    {command::previousSelection, "previous_selection"},
    {command::nextSelection, "next_selection"},
    {command::goToParent, "go_to_parent"},
    {command::goToChild, "go_to_child"},
    {command::goToSymbol, "go_to_symbol"},
    {command::validateModel, "validate"},
    {command::inferKeysRelations, "infer"},
    {command::compareWithModel, "compare_models"},
    {command::deriveNewModel, "derive_model"},
    {command::reports, "reports"},
    {command::transactionsSummary, "transactions_summary"},
    {command::modelBrowser, "model_browser"},
    {command::metaModelBrowser, "meta_model_browser"},
    {command::options, "options"},
    {command::customize, "customize"},
    {command::customizeKeyboard, "customize_keyboard"},
    {command::reverseEngineer, "reverse_engineer"},
    {command::reverseEngineerScript, "reverse_engineer_script"},
    {command::generateDatabase, "generate_database"},
    {command::generateChangeScript, "generate_change_script"},
    {command::compareWithDatabase, "compare_with_database"},
    {command::databaseConnection, "database_connection"},
    {command::modelType, "model_type"},
    {command::targetDatabase, "target_database"},
    {command::reverseEngineeringLog, "reverse_engineering_log"},
    {command::writeMasterScripts, "write_master_scripts"},
    {command::toggleModelExplorer, "toggle_model_explorer"},
    {command::toggleTemplateExplorer, "toggle_template_explorer"},
    {command::toggleScriptExplorer, "toggle_script_explorer"},
    {command::toggleFindResults, "toggle_find_results"},
    {command::toggleValidationResults, "toggle_validation_results"},
    {command::toggleTaskPanel, "toggle_task_panel"},
    {command::closeAllDocuments, "close_all_documents"},
    {command::moreWindows, "more_windows"},
    {command::fullScreen, "full_screen"},
    {command::paneFloating, "pane_floating"},
    {command::paneDockable, "pane_dockable"},
    {command::paneHide, "pane_hide"},
    {command::helpTopics, "help_topics"},
    {command::whatsThisHelp, "whats_this"},
    {command::tipOfTheDay, "tip_of_the_day"},
    {command::checkForUpdate, "check_for_update"},
    {command::autoCheckForUpdates, "auto_check_for_updates"},
    {command::sendFeedback, "send_feedback"},
    {command::appAbout, "about"},
    {command::zoomIn, "zoom_in"},
    {command::zoomOut, "zoom_out"},
    {command::zoomTool, "zoom_tool"},
    {command::zoomToFit, "zoom_to_fit"},
    {command::zoomToSelection, "zoom_to_selection"},
    {command::panTool, "pan"},
    {command::zoomSlider, "zoom_slider"},
    {command::selectTool, "select_tool"},
    {command::drawingProperties, "properties"},
    {command::draw::line, "draw_line"},
    {command::draw::polyline, "draw_polyline"},
    {command::draw::polygon, "draw_polygon"},
    {command::draw::rectangle, "draw_rectangle"},
    {command::draw::ellipse, "draw_ellipse"},
    {command::draw::curve, "draw_curve"},
    {command::draw::closedCurve, "draw_closed_curve"},
    {command::draw::text, "draw_text"},
    {command::draw::image, "draw_image"},
    {command::align::left, "align_left"},
    {command::align::center, "align_center"},
    {command::align::right, "align_right"},
    {command::align::top, "align_top"},
    {command::align::middle, "align_middle"},
    {command::align::bottom, "align_bottom"},
    {command::nudge::up, "nudge_up"},
    {command::nudge::down, "nudge_down"},
    {command::nudge::left, "nudge_left"},
    {command::nudge::right, "nudge_right"},
    {command::structure::group, "group"},
    {command::structure::ungroup, "ungroup"},
    {command::structure::moveToFront, "move_to_front"},
    {command::structure::moveToBack, "move_to_back"},
    {command::structure::moveForward, "move_forward"},
    {command::structure::moveBackward, "move_backward"},
    {command::spacing::spaceAcross, "space_across"},
    {command::spacing::spaceDown, "space_down"},
    {command::spacing::sameWidth, "same_width"},
    {command::spacing::sameHeight, "same_height"},
    {command::spacing::sameSize, "same_size"},
    {command::canvasGrid, "grid"},
    {command::canvasSnapToGrid, "snap_to_grid"},
    {command::canvasPageBounds, "page_bounds"},
    {command::canvasGridProperties, "grid_properties"},
    {command::canvasRefresh, "refresh_diagram"},
    {command::createNewObject, "create_new_object"},
    {command::deleteSelectedObjects, "delete_selected_objects"},
    {command::moveObjectUp, "move_object_up"},
    {command::moveObjectDown, "move_object_down"},
    {command::selectPreviousSibling, "select_previous_sibling"},
    {command::selectNextSibling, "select_next_sibling"},
    // The Objects bar's creation tools, under every notation's id.
    {32858, "tool_table"},
    {33234, "tool_table"},
    {33239, "tool_table"},
    {32874, "tool_view"},
    {33235, "tool_view"},
    {33240, "tool_view"},
    {32878, "tool_non_identifying_relation"},
    {33236, "tool_non_identifying_relation"},
    {33241, "tool_non_identifying_relation"},
    {33356, "tool_non_identifying_relation"},
    {32868, "tool_identifying_relation"},
    {33237, "tool_identifying_relation"},
    {33242, "tool_identifying_relation"},
    {33355, "tool_identifying_relation"},
    {32877, "tool_select_from_relation"},
    {33238, "tool_select_from_relation"},
    {33243, "tool_select_from_relation"},
    {2226, "tool_many_to_many_relation"},
    {33367, "tool_many_to_many_relation"},
    {33368, "tool_many_to_many_relation"},
    {33370, "tool_many_to_many_relation"},
    {2228, "tool_supertype_subtype_relation"},
    {33369, "tool_supertype_subtype_relation"},
    {33371, "tool_supertype_subtype_relation"},
    // The task panel's links.
    {command::task::createTable, "create_table"},
    {command::task::createView, "create_view"},
    {command::task::createEntity, "create_entity"},
    {command::task::createModelSubset, "create_model_subset"},
    {command::task::createDiagram, "create_diagram"},
    {command::task::validateModel, "validate"},
    {command::task::runReports, "reports"},
    {command::task::editNamingOptions, "edit_naming_options"},
    {command::task::compareModels, "compare_models"},
    {command::task::diagramProperties, "diagram_properties"},
    {command::task::diagramTableOptions, "diagram_table_options"},
    {command::task::diagramColumnOptions, "diagram_column_options"},
    {command::task::diagramRelationOptions, "diagram_relation_options"},
    {command::task::defaultTableGraphics, "default_table_graphics"},
    {command::task::defaultColumnGraphics, "default_column_graphics"},
    {command::task::defaultRelationGraphics, "default_relation_graphics"},
    {command::task::autoLayoutDiagram, "auto_layout_diagram"},
    {command::task::notation, "notation"},
    {command::task::compareWithDatabase, "compare_with_database"},
    {command::task::editCreateTableScript, "edit_create_table_script"},
});

// The looks of the window (menu "&Styles") and the skins laid over them
// (menu "&Skins") share one picture each.
bool isStyleCommand(int id) { return id >= command::style::office2000 && id <= command::style::visualStudio2010; }
bool isSkinCommand(int id) {
    return (id >= command::skin::office2007Blue && id <= command::skin::none) ||
           (id >= command::skin::office2010Black && id <= command::skin::office2010Silver);
}

// The sizes the program draws its pictures in: menus and bars, the task
// panel's large icons.
constexpr int kSizes[] = {16, 24, 32, 48};

void addRendered(QIcon& icon, const QString& path, QIcon::State state) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return;
    for (int size : kSizes) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(picture, QIcon::Normal, state);
    }
}

// The picture of the path; with an open picture, that one is its "on" state,
// which the item views paint while the item's branch is expanded.
QIcon renderedIcon(const QString& path, const QString& openPath = {}) {
    static QHash<QString, QIcon> made;
    const QString key = openPath.isEmpty() ? path : path + '|' + openPath;
    if (auto hit = made.constFind(key); hit != made.constEnd()) return *hit;
    QIcon icon;
    addRendered(icon, path, QIcon::Off);
    if (!openPath.isEmpty()) addRendered(icon, openPath, QIcon::On);
    made.insert(key, icon);
    return icon;
}

}  // namespace

QString typeImagePath(int imageIndex) {
    if (!std::binary_search(kTypeImages.begin(), kTypeImages.end(), imageIndex)) return {};
    return QString(":/icons/types/type_%1.svg").arg(imageIndex, 3, 10, QChar('0'));
}

QIcon TypeImage(int imageIndex) {
    QString path = typeImagePath(imageIndex);
    if (path.isEmpty()) path = typeImagePath(kGenericObjectImage);
    if (imageIndex == kFolderImage) return renderedIcon(path, typeImagePath(kOpenFolderImage));
    return renderedIcon(path);
}

QIcon TypeIcon(std::uint32_t metaType, const opf::object* object, int notation) {
    return TypeImage(GetTypeImageIndex(metaType, kGenericObjectImage, object, notation));
}

std::span<const int> typeImageIndexes() { return kTypeImages; }

QString commandIconPath(int commandId) {
    const char* picture = isStyleCommand(commandId) ? "style" : isSkinCommand(commandId) ? "skin" : nullptr;
    if (commandId >= command::openLinkFirst && commandId < command::openLinkFirst + command::openLinkCount)
        picture = "open_link";
    for (const CommandPicture& row : kCommandPictures)
        if (row.id == commandId) picture = row.picture;
    return picture != nullptr ? QString(":/icons/commands/%1.svg").arg(QString::fromUtf8(picture)) : QString();
}

QIcon CommandIcon(int commandId) {
    const QString path = commandIconPath(commandId);
    return path.isEmpty() ? QIcon() : renderedIcon(path);
}

}  // namespace qm::shell
