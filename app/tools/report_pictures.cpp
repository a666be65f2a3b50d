#include "report_pictures.h"

#include <QDir>
#include <QFile>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace qm::tools {
namespace {

DiagramPictureWriter& pictureWriter() {
    static DiagramPictureWriter writer;
    return writer;
}

}  // namespace

void registerDiagramPictureWriter(DiagramPictureWriter writer) { pictureWriter() = std::move(writer); }

ReportPictures::ReportPictures(shell::CMainFrame& frame, QString reportFolder) {
    nbx::NBXObject::setObjectAsJPEGCallback(
        [&frame, folder = std::move(reportFolder)](opf::object* o, int* width, int* height) -> std::string {
            if (o == nullptr || o->type() != nbx::meta_type::diagram || !pictureWriter()) return {};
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
}

ReportPictures::~ReportPictures() { nbx::NBXObject::setObjectAsJPEGCallback({}); }

}  // namespace qm::tools
