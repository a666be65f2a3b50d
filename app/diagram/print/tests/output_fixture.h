#pragma once
// The program's window with a diagram to print, export and lay out: the
// diagram tests' window with the diagram's printing, pictures and layout
// installed as the program installs them, a new model's diagram filled with
// tables at given places (and relations between them), and the outside
// readers that check what the window wrote (pdfinfo, pdftotext, pdftoppm,
// emf2svg-conv): a reader that is missing fails the case under CI.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>

#include "diagram_fixture.h"

namespace opf {
class object;
}

namespace qm::diagram::testing {

// A table of the fixture and where its box stands.
struct TableAt {
    std::string name;
    QPoint at;
};

class DiagramOutputTest : public DiagramWindowTest {
protected:
    void SetUp() override;

    // A new model whose diagram shows the tables, each with two columns,
    // and relations between them (parent and child by index); the history
    // starts empty.
    void build(const std::vector<TableAt>& tables, const std::vector<std::pair<int, int>>& relations = {});
    std::vector<opf::object*> tables;

    // Where the table's figure stands.
    QPoint positionOf(const opf::object* table) const;

    // Runs an outside program; its output, or an empty text with a failure
    // when it is missing or fails.
    QString runTool(const QString& program, const QStringList& arguments);
    // Whether the tool is there; without it the case fails under CI and is
    // skipped elsewhere.
    bool haveTool(const QString& program);

    // Answers the next file prompt with the path.
    void answerFilePrompt(const QString& path);
};

}  // namespace qm::diagram::testing
