#pragma once
// The options of one schema-generation option set as a tree of check boxes
// and radio buttons ("Schema Gen Options"). Every click writes the set at
// once in an undoable transaction of its model; the tree follows every
// change of the set (undo and redo included) through its observer, never
// through the click. The rows are made for the set shown: a set of another
// database kind or of the other kind of run (forward or alter, whose "Alter
// Options" only alter sets have) gets its own rows.

#include <QTreeWidget>
#include <cstdint>
#include <set>

#include "opf/observer.h"

namespace opf {
class meta_filter;
class model;
class object;
}  // namespace opf

namespace qm::tools {

class SchemaGenOptionsTree : public QTreeWidget, public opf::observer {
    Q_OBJECT
public:
    // The picture a row shows in front of its text.
    enum State {
        uncheckedDisabled = 1,
        checked = 2,
        checkedDisabled = 3,
        radioOff = 4,
        radioOn = 5,
        radioDisabled = 6,
        unchecked = 7,
    };

    explicit SchemaGenOptionsTree(QWidget* parent = nullptr);
    ~SchemaGenOptionsTree() override;

    // The set to show and edit; null shows none.
    void setOptionSet(opf::object* set);
    opf::object* optionSet() const { return set_; }

    // The first option row of the property (and, for a radio row, the
    // value); null when the tree has none.
    QTreeWidgetItem* optionRow(std::uint32_t property, int value = -1) const;
    // The first row with that text, headings included.
    QTreeWidgetItem* rowNamed(const QString& text) const;
    static State stateOf(const QTreeWidgetItem* row);
    static bool isEnabledRow(const QTreeWidgetItem* row);
    static bool isCheckedRow(const QTreeWidgetItem* row);
    // Where a click switches the row: its state picture.
    QRect stateRect(const QTreeWidgetItem* row) const;

    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Built {
        std::uint32_t kind = 0;
        bool alter = false;
        bool operator==(const Built&) const = default;
    };

    void attach();
    void detach();
    void build();
    QTreeWidgetItem* heading(QTreeWidgetItem* under, const QString& text, int image);
    QTreeWidgetItem* option(QTreeWidgetItem* under, const QString& text, std::uint32_t property, int value,
                            bool radio);
    void addObjectTypeRows(const opf::meta_filter& filter, std::uint32_t type, std::set<std::uint32_t>& handled);
    void addFurtherTypeRows(std::uint32_t type);
    void refreshAll();
    void refreshRow(QTreeWidgetItem* row);
    void applyDependencies();
    void enableRows(QTreeWidgetItem* from, std::uint32_t property, const std::initializer_list<int>& values,
                    bool enable);
    void setRowEnabled(QTreeWidgetItem* row, bool enable);
    void setState(QTreeWidgetItem* row, State state);
    QString delimiterText(std::uint32_t property) const;
    void clicked(QTreeWidgetItem* row);
    void endDelimiterEdit(QTreeWidgetItem* row);

    opf::object* set_ = nullptr;
    opf::model* model_ = nullptr;
    bool attached_ = false;
    Built built_;
    bool hasRows_ = false;
    QTreeWidgetItem* editing_ = nullptr;
};

}  // namespace qm::tools
