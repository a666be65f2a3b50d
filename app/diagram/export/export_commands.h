#pragma once
// The main window's "&Export" of the active diagram as "&JPG", "&DIB/Bitmap"
// and "&Windows Enhanced Meta File": a file prompt named after the model
// file, then the picture written, or the reason it was not told; and the
// symbols' tool tips in every diagram window. Installed by the program as an
// extension of every main window.

#include <QRect>
#include <QString>
#include <optional>

namespace opf {
class object;
}
namespace qm::shell {
class CMainFrame;
}

namespace qm::diagram::exporting {

void installDiagramExports();

// The picture of a diagram, or of one figure's symbol, as a JPEG file (the
// pictures of a model report): drawn by the diagram's open window, else by
// a window opened for it, which stays. False when no window could show it
// or the file was not written; a figure without a symbol there writes
// nothing and answers true with a size of 0 by 0.
bool writeDiagramPicture(shell::CMainFrame& frame, opf::object* object, const QString& path, int& width, int& height);

// The bounds of a figure's symbol on its diagram (a report's "Dimensions"),
// opening the diagram as the picture does; none when it shows no symbol.
std::optional<QRect> diagramSymbolBounds(shell::CMainFrame& frame, opf::object* drawable);

}  // namespace qm::diagram::exporting
