#pragma once
// The main window's "&Export" of the active diagram as "&JPG", "&DIB/Bitmap"
// and "&Windows Enhanced Meta File": a file prompt named after the model
// file, then the picture written, or the reason it was not told; and the
// symbols' tool tips in every diagram window. Installed by the program as an
// extension of every main window.

#include <QString>

namespace opf {
class object;
}
namespace qm::shell {
class CMainFrame;
}

namespace qm::diagram::exporting {

void installDiagramExports();

// The diagram's picture as a JPEG file (the pictures of a model report):
// drawn by its open window, else by a window opened for it, which stays.
// False when no window could show it or the file was not written.
bool writeDiagramPicture(shell::CMainFrame& frame, opf::object* diagram, const QString& path, int& width, int& height);

}  // namespace qm::diagram::exporting
