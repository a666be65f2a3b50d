#pragma once
// What the window's benchmarks share: the application (Qt's offscreen
// platform unless QT_QPA_PLATFORM names another), a folder for their files
// and model files of a number of tables with three columns each.

#include <QString>

class QApplication;
class QTemporaryDir;

namespace qm::shell::benchmarks {

QApplication& benchmarkApplication();
QTemporaryDir& benchmarkFolder();
// Written once per size.
QString modelFileOf(int tables);

// A model file of `tables` tables of 30 columns each (the first the primary
// key, an index on it), every table but the first a child of the one before
// (its foreign key migrated), and one diagram that shows every table and
// relation, 100 boxes a row. Written once per size.
QString diagramModelFileOf(int tables);
// The diagram's boxes stand this far apart (the first at 20, 20).
inline constexpr int kDiagramBoxPitchX = 300;
inline constexpr int kDiagramBoxPitchY = 650;
inline constexpr int kDiagramBoxesPerRow = 100;

}  // namespace qm::shell::benchmarks
