#pragma once
// The diagrams of a model read into a new model laid out as the program's
// auto-layout arranges them (app/diagram/layout), without a window to draw
// the boxes in: each box is as large as its name and its columns' lines
// make it in the diagram's font, so that none stands on another.

#include <string>

namespace opf {
class model;
}

namespace dbf::cli {

// Arranges the table and view boxes of every diagram of the model, related
// ones near each other, in one transaction "Auto-Layout"; false, with the
// reason, when the model refused a position (nothing is then changed).
bool layOutReadDiagrams(opf::model* model, std::string& reason);

}  // namespace dbf::cli
