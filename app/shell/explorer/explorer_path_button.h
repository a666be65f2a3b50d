#pragma once
// A button of an object path bar: one per object on the way from the model
// to the selected object, showing the object's name. A click selects the
// object. Its drop-down lists, for each type of child the object can hold,
// the type and then the existing children of that type: choosing a child
// selects it, choosing a type selects the object in children mode for that
// type (the property browser lists its children of the type), and choosing
// a type with Ctrl held makes a new child of that type at once (one
// undoable step) and selects it.

#include <QString>
#include <QToolButton>
#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace qm::shell {

// One entry of the drop-down: a type (object null), a child (its type and
// the child), or a separator (type 0).
struct ExplorerButtonEntry {
    std::uint32_t type = 0;
    opf::object* object = nullptr;
    QString text;
    bool isSeparator() const { return type == 0; }
    bool isType() const { return type != 0 && object == nullptr; }
};

// The drop-down of an object: the child types the explorer offers under it
// (under the model only the types of the model explorer), each followed by
// its children in the type's order, objects the program supplies left out;
// a separator between types and between a type and its children.
std::vector<ExplorerButtonEntry> explorerButtonEntries(opf::object* object);

class CExplorerButton : public QToolButton {
    Q_OBJECT
public:
    explicit CExplorerButton(opf::object* object = nullptr, QWidget* parent = nullptr);

    opf::object* object() const { return object_; }
    void setObject(opf::object* object);

    // The drop-down's entries as last built.
    const std::vector<ExplorerButtonEntry>& entries() const { return entries_; }
    // Acts on entry `index` as the drop-down does with the keys held.
    void chooseEntry(std::size_t index, Qt::KeyboardModifiers modifiers);

private:
    void fillMenu();
    // With a child type: the object in children mode for that type.
    void selectObject(opf::object* object, std::uint32_t childType = 0);

    opf::object* object_ = nullptr;
    std::vector<ExplorerButtonEntry> entries_;
};

}  // namespace qm::shell
