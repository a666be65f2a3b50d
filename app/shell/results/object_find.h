#pragma once
// Find: a modeless dialog that searches the current model's objects of one
// type (or of all types) by a property of the type: its value equal to a
// text, holding it, or matching a regular expression, with or without case;
// or the property there ("Property &Exists", perhaps only "&Explicitly Set"
// or "&Inherited", or not) or missing ("&Not"); perhaps only among the
// objects the active diagram shows. It lists the hits in the Find Results
// pane, where a click shows the object. Stop ends a running search where it
// is. Diagram placements and the objects the program itself supplies
// (built-in datatypes and the like) are not searched. The last search's
// text, type, property and existence options come back at the next opening.

#include <QDialog>
#include <optional>

#include "results/object_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace opf {
class model;
}  // namespace opf

namespace qm::shell {

class CMainFrame;
class FindOutput;

// The last search's criteria, shared by every Find dialog and the
// quick-find box: the next opening and the box's searches start from them.
ObjectFindCriteria& lastCriteria();

// Lists in the results what the criteria find in the current model: a
// header line, a line per hit, "Canceled...  " when the search was stopped,
// and the totals; keeps the text in the find history. A regular expression
// that does not compile is shown in a message box and leaves the results
// as they were. `activeDiagram` is the diagram of the active diagram window
// (null for none). Answers the number found, or nothing when no search ran.
std::optional<int> listObjectsFound(FindOutput& results, const ObjectFindCriteria& criteria,
                                    const opf::object* activeDiagram, const KeepSearching& keepSearching = {});

// The diagram (model view) of the main window's active diagram window; null for none.
const opf::object* activeDiagramOf(CMainFrame& frame);

class ObjectFind : public QDialog {
    Q_OBJECT
public:
    ObjectFind(FindOutput& results, CMainFrame& frame);

    // Searches the current model with the dialog's criteria for the text;
    // answers the number found, or nothing when no search ran.
    std::optional<int> runSearch(const QString& text);
    // Ends the running search, if any, at its next candidate.
    void stop() { stopAsked_ = true; }
    bool searching() const { return searching_; }

signals:
    // A search ran (the find history changed).
    void searched();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void fillTypes(opf::model* model);
    // The chosen type's properties; the one of that name chosen again, else Name.
    void fillProperties(const QString& keep);
    // The boxes enabled and checked as the existence options allow.
    void followOptions();
    ObjectFindCriteria criteriaShown() const;

    FindOutput& results_;
    CMainFrame& frame_;
    QComboBox* type_ = nullptr;
    QComboBox* property_ = nullptr;
    QLineEdit* text_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* regularExpression_ = nullptr;
    QCheckBox* exists_ = nullptr;
    QCheckBox* notExists_ = nullptr;
    QCheckBox* activeDiagramOnly_ = nullptr;
    QCheckBox* explicitlySet_ = nullptr;
    QCheckBox* notExplicitlySet_ = nullptr;
    QCheckBox* inherited_ = nullptr;
    QCheckBox* notInherited_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* outcome_ = nullptr;
    // The chosen type's properties, in the Property box's order (its item data indexes them).
    std::vector<SearchedProperty> properties_;
    bool searching_ = false;
    bool stopAsked_ = false;
    bool closeWhenStopped_ = false;
};

}  // namespace qm::shell
