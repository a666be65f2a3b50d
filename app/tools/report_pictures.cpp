#include "report_pictures.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "nbx/drawables.h"
#include "nbx/graphic_dimensions.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace qm::tools {
namespace {

DiagramPictureWriter& pictureWriter() {
    static DiagramPictureWriter writer;
    return writer;
}

SymbolBoundsReader& boundsReader() {
    static SymbolBoundsReader reader;
    return reader;
}

}  // namespace

void registerDiagramPictureWriter(DiagramPictureWriter writer) { pictureWriter() = std::move(writer); }
void registerSymbolBoundsReader(SymbolBoundsReader reader) { boundsReader() = std::move(reader); }

ReportPictures::ReportPictures(shell::CMainFrame& frame, QString reportFolder) {
    nbx::NBXObject::setObjectAsJPEGCallback(
        [&frame, folder = std::move(reportFolder)](opf::object* o, int* width, int* height) -> std::string {
            if (o == nullptr || !pictureWriter()) return {};
            if (o->type() != nbx::meta_type::diagram && !nbx::diagrams::NBXDrawableTypes::isDrawable(o)) return {};
            // A folder that cannot be made, or a picture that cannot be
            // written, leaves the picture out; the report goes on.
            if (!QDir().mkpath(folder + "images")) return {};
            const QString name = "images/" + QString::number(o->id()) + ".jpg";
            int w = 0;
            int h = 0;
            if (!pictureWriter()(frame, o, folder + name, w, h)) return {};
            if (width != nullptr) *width = w;
            if (height != nullptr) *height = h;
            return name.toStdString();
        });
    nbx::setGraphicDimensionsCallback([&frame](opf::object* drawable) -> std::string {
        if (drawable == nullptr || !boundsReader()) return {};
        const std::optional<QRect> bounds = boundsReader()(frame, drawable);
        if (!bounds) return {};
        // Left, top, right and bottom, the right and bottom just past the symbol.
        return QStringLiteral("%1,%2,%3,%4")
            .arg(bounds->left())
            .arg(bounds->top())
            .arg(bounds->left() + bounds->width())
            .arg(bounds->top() + bounds->height())
            .toStdString();
    });
}

ReportPictures::~ReportPictures() {
    nbx::NBXObject::setObjectAsJPEGCallback({});
    nbx::setGraphicDimensionsCallback({});
}

}  // namespace qm::tools
