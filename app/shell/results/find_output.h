#pragma once
// A results pane of the main window: the Find Results or the Validation
// Results. Each line names an object of the current model; selecting lines
// (a click, Shift and Ctrl for several, Up and Down stepping one line)
// selects their objects in the whole window, each once; a header or totals
// line selects none. Lines keep the object's id, not the object, so a line
// whose object was deleted since shows nothing; they belong to the model
// they were listed from and look their objects up there only, so another
// model never has its object shown for them. The frame empties the lists
// when the current model changes.

#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

class FindOutput : public QTreeWidget {
    Q_OBJECT
public:
    FindOutput(const QStringList& headers, QWidget* parent = nullptr);

    // Empties the list for the lines of a run on that model.
    void startLines(const opf::model* model);
    // Empties the list; its lines belong to no model.
    void clearLines() { startLines(nullptr); }
    const opf::model* sourceModel() const { return source_; }
    // Adds a line of texts (one per column) standing for the object (none allowed).
    void addLine(const QStringList& texts, const opf::object* object);
    // Adds a line across the columns that stands for no object (a header, totals).
    void addNote(const QString& text);
    // The lines are all there: the pane comes forward when there are any.
    void linesAdded();
    // The object of a line when it still exists in the model, else null.
    opf::object* objectOf(const QTreeWidgetItem* line, const opf::model* model) const;
    // Every line in order, each followed by CR LF: a line's first text, then
    // each further one after ":  " (three blanks for an empty one).
    QString outputText() const;

signals:
    // The user selected lines: the objects of those that still exist, in
    // line order, each once (none for a header or totals line).
    void objectsChosen(const std::vector<opf::object*>& objects);
    // A search or a validation listed its lines.
    void listed(int lines);
    // The lines were emptied or listed.
    void linesChanged();

protected:
    // Up and Down select the line above or below alone, stopping at the ends.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectionStep();
    void fitLastColumn();

    const opf::model* source_ = nullptr;
    // The list is being emptied: its selection changes are none of the user's.
    bool emptying_ = false;
    // The width the last column's longest text needs.
    int lastColumnNeeds_ = 0;
};

}  // namespace qm::shell
