#pragma once
// The pictures of a report: while a report is written, the model's reads of
// a diagram's "As JPEG" write that diagram's picture as a JPEG file into the
// "images" folder beside the report and answer its name relative to the
// report ("images/<id>.jpg"), with the picture's width and height; outside a
// report they answer nothing. The picture itself is made by the diagram
// windows' library, which the program registers here (a diagram without a
// window gets one, and keeps it).

#include <QString>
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
