#pragma once
// The pictures of a report: while a report is written, the model's reads of
// a diagram's or a figure's "As JPEG" write that diagram's (that symbol's)
// picture as a JPEG file into the "images" folder beside the report and
// answer its name relative to the report ("images/<id>.jpg"), with the
// picture's width and height, and a drawn table's "Dimensions" answers its
// symbol's bounds as "left,top,right,bottom"; outside a report they answer
// nothing. The picture itself is made by the diagram
// windows' library, which the program registers here (a diagram without a
// window gets one, and keeps it).

#include <QRect>
#include <QString>
#include <optional>
#include <functional>

namespace opf {
class object;
}
namespace qm::shell {
class CMainFrame;
}

namespace qm::tools {

// Writes the diagram's picture as a JPEG file at the path; false when it
// could not (the picture is then left out of the report).
using DiagramPictureWriter =
    std::function<bool(shell::CMainFrame& frame, opf::object* diagram, const QString& path, int& width, int& height)>;
void registerDiagramPictureWriter(DiagramPictureWriter writer);

// The bounds of a figure's symbol on its diagram; none when it has none.
using SymbolBoundsReader = std::function<std::optional<QRect>(shell::CMainFrame& frame, opf::object* drawable)>;
void registerSymbolBoundsReader(SymbolBoundsReader reader);

// The reads answer pictures for as long as it lives.
class ReportPictures {
public:
    // `reportFolder`: the folder of the report, ending in '/'.
    ReportPictures(shell::CMainFrame& frame, QString reportFolder);
    ~ReportPictures();
    ReportPictures(const ReportPictures&) = delete;
    ReportPictures& operator=(const ReportPictures&) = delete;
};

}  // namespace qm::tools
