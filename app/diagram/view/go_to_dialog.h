#pragma once
// Go To In Diagram: a type-ahead list of the objects of the diagram's model
// subset, in name order, each with its type's picture. Typing picks the
// first object whose name starts with what was typed (case aside; the
// minus key types "_"); a pause of a second starts afresh. Picking an entry
// in the list, or Enter, ends the dialog with that object; Esc with none.

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <vector>

class QComboBox;

namespace opf {
class object;
}

namespace qm::diagram {

// Both texts hold at least n characters and their first n are equal case
// aside; true for n = 0.
bool matchesPrefixNoCase(const QString& prefix, const QString& candidate, int n);

class GoToInDiagram : public QDialog {
    Q_OBJECT
public:
    explicit GoToInDiagram(const opf::object* diagram, QWidget* parent = nullptr);

    // The chosen object once the dialog ended with OK; null when none was chosen.
    opf::object* result() const { return result_; }
    // The listed objects, in list order.
    const std::vector<opf::object*>& objects() const { return objects_; }
    // What was typed since the last pause.
    const QString& typedPrefix() const { return typedPrefix_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillObjects(const opf::object* diagram);
    // Types one character: the first matching entry from the selected one
    // on (then from the top) is selected.
    void typeAhead(QChar c);
    int findPrefix(int from) const;

    QComboBox* combo_ = nullptr;
    std::vector<opf::object*> objects_;
    opf::object* result_ = nullptr;
    QString typedPrefix_;
    QTimer pause_;
};

}  // namespace qm::diagram
