#pragma once
// The main window's "&Export" of the active diagram as "&JPG", "&DIB/Bitmap"
// and "&Windows Enhanced Meta File": a file prompt named after the model
// file, then the picture written, or the reason it was not told; and the
// symbols' tool tips in every diagram window. Installed by the program as an
// extension of every main window.

namespace qm::diagram::exporting {

void installDiagramExports();

}  // namespace qm::diagram::exporting
