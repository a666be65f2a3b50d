#include "export_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsItem>
#include <vector>
#include <utility>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "documents/document_manager.h"
#include "controls/file_prompt.h"
#include "controls/wait_cursor.h"
#include "diagram_export.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/frame_extensions.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "core/canvas_model.h"
#include "symbol_tooltips.h"

namespace qm::diagram::exporting {
namespace {

using Writer = bool (*)(const CnubixView&, const QString&, QString*);

struct PictureExport {
    int command;
    const char* dialogName;
    const char* filter;
    const char* suffix;
    Writer write;
};

bool writeJpeg(const CnubixView& view, const QString& path, QString* error) { return saveAsJPEG(view, path, error); }
bool writeBitmap(const CnubixView& view, const QString& path, QString* error) {
    return saveAsBitmap(view, path, error);
}
bool writeMetafile(const CnubixView& view, const QString& path, QString* error) {
    // An old file there goes first: a failed export leaves none behind.
    if (QFile::exists(path)) QFile::remove(path);
    return saveAsMetafile(view, path, error);
}

const PictureExport kExports[] = {
    {shell::command::exportJpg, "exportJpgDialog", "JPG Files (*.jpg)", "jpg", writeJpeg},
    {shell::command::exportDib, "exportDibDialog", "DIB Files (*.dib)", "dib", writeBitmap},
    {shell::command::exportEmf, "exportEmfDialog", "Enhanced Meta Files (*.emf)", "emf", writeMetafile},
};

void exportPicture(shell::CMainFrame& frame, const PictureExport& kind) {
    CnubixView* view = CnubixView::activeIn(&frame);
    if (view == nullptr || shell::nubixSingleton::instance().currentModel() == nullptr) return;
    const QString path =
        shell::promptForFile(&frame, {QString::fromLatin1(kind.dialogName),
                                      QStringLiteral("Export"),
                                      {QString::fromLatin1(kind.filter), QStringLiteral("All Files (*.*)")},
                                      QString::fromLatin1(kind.suffix),
                                      true,
                                      shell::fileTitleOf(shell::nubixSingleton::instance().currentPath())});
    if (path.isEmpty()) return;
    QString error;
    bool written = false;
    {
        shell::WaitCursor wait;
        written = kind.write(*view, path, &error);
    }
    if (!written) shell::showMessage(QMessageBox::Warning, error);
}

}  // namespace

namespace {

// The diagram a report's picture or dimensions are of: the object itself
// when it is a diagram, else the diagram a figure stands on.
opf::object* diagramOf(opf::object* o) {
    if (o == nullptr) return nullptr;
    if (nbx::diagrams::NBXDiagramFigures::isModelView(o)) return o;
    if (!nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return nullptr;
    return o->owner(nbx::meta_type::diagram);
}

// The diagram's open window, else one opened for it (which stays).
CnubixView* windowFor(shell::CMainFrame& frame, opf::object* diagram) {
    if (diagram == nullptr) return nullptr;
    CnubixView* view = CnubixView::findDiagramView(diagram->id());
    if (view != nullptr) return view;
    if (frame.documents().openDiagram(diagram) == nullptr) return nullptr;
    // A new window routes its lines once it has been laid out.
    QCoreApplication::processEvents();
    return CnubixView::findDiagramView(diagram->id());
}

}  // namespace

bool writeDiagramPicture(shell::CMainFrame& frame, opf::object* object, const QString& path, int& width,
                         int& height) {
    width = 0;
    height = 0;
    opf::object* diagram = diagramOf(object);
    CnubixView* view = windowFor(frame, diagram);
    if (view == nullptr) return false;
    if (object == diagram) return saveAsJPEG(*view, path, nullptr, &width, &height);
    // A figure: its one symbol. A figure the window shows no symbol of
    // draws nothing and still answers its picture's name.
    QGraphicsItem* symbol = view->canvas().componentForDrawable(object);
    if (symbol == nullptr) return true;
    const std::vector<QGraphicsItem*> only{symbol};
    return saveAsJPEG(*view, path, nullptr, &width, &height, &only);
}

std::optional<QRect> diagramSymbolBounds(shell::CMainFrame& frame, opf::object* drawable) {
    opf::object* diagram = diagramOf(drawable);
    if (diagram == nullptr || diagram == drawable) return std::nullopt;
    CnubixView* view = windowFor(frame, diagram);
    if (view == nullptr) return std::nullopt;
    view->canvas().layoutPendingBoxes();
    QGraphicsItem* symbol = view->canvas().componentForDrawable(drawable);
    if (symbol == nullptr) return std::nullopt;
    return symbol->sceneBoundingRect().toAlignedRect();
}

void installDiagramExports() {
    // Once per process, however often the program's parts are installed.
    static bool installed = false;
    if (std::exchange(installed, true)) return;
    shell::registerFrameExtension([](shell::CMainFrame& frame) {
        shell::CommandRegistry& commands = frame.commands();
        for (const PictureExport& kind : kExports) {
            commands.setEnabledRule(kind.command, [&frame] {
                return CnubixView::activeIn(&frame) != nullptr &&
                       shell::nubixSingleton::instance().currentModel() != nullptr;
            });
            commands.setHandler(kind.command, [&frame, &kind] { exportPicture(frame, kind); });
        }
        showSymbolToolTips();
    });
}

}  // namespace qm::diagram::exporting
