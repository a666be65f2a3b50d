#pragma once
// The two grids of a model's naming rules. The auto-naming grid lists every
// object type the model can name from a macro, with the model's macro for
// it, an "Update All" button that renames every object of the type from its
// macro, and the tokens the macro may hold. The unique-name grid shows, per
// object type, what a name that is not unique leads to, whether it must be
// unique only in its schema or in the whole model, and the longest name.
// Each grid takes over a table of its page; the model's properties are the
// only truth, every edit is one named transaction on the model the page was
// opened on, and the page refills the grids from the model's messages.

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace opf {
class message;
class model;
}  // namespace opf

namespace qm::pages {
class CnubixPropPage;
}

namespace qm::pages::grids {

namespace naming {
inline constexpr std::uint32_t macrosProperty = 807;        // "Auto Naming Macros"
inline constexpr std::uint32_t uniqueNamesProperty = 831;   // "Unique Name Options"
}  // namespace naming

class MacroNameOptionsGridWnd : public QObject {
    Q_OBJECT
public:
    enum Column { typeColumn = 0, macroColumn = 1, updateAllColumn = 2, hintColumn = 3, columnCount = 4 };

    // Takes over the table; `page` is told when an edit starts and ends.
    MacroNameOptionsGridWnd(QTableWidget* table, CnubixPropPage* page);

    void setModel(opf::model* m) { model_ = m; }
    opf::model* model() const { return model_; }
    QTableWidget* table() const { return table_; }
    // Builds the rows anew from the model.
    void fill();
    // Writes the stored macro of the row's type into its cell.
    void refreshMacros(int row);
    // The row of a naming object type, -1 when the grid has none.
    int rowOfType(std::int32_t objectType) const;
    // Follows a change of the macros that undo or redo replayed.
    void follow(const opf::message& msg);
    // The button's work: every object of the row's type renamed from its macro.
    void updateAll(int row);

private:
    void cellChanged(QTableWidgetItem* item);
    void layoutColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* table_;
    QObject* viewport_ = nullptr;
    CnubixPropPage* page_;
    opf::model* model_ = nullptr;
    bool filling_ = false;
    // Set while the grid makes its own change: it shows the outcome itself.
    bool storing_ = false;
};

class UniqueNameOptionsGridWnd : public QObject {
    Q_OBJECT
public:
    enum Column {
        typeColumn = 0,
        optionColumn = 1,
        schemaColumn = 2,
        lengthColumn = 3,
        globalColumn = 4,
        columnCount = 5
    };

    UniqueNameOptionsGridWnd(QTableWidget* table, CnubixPropPage* page);

    void setModel(opf::model* m) { model_ = m; }
    opf::model* model() const { return model_; }
    QTableWidget* table() const { return table_; }
    // Builds the rows anew from the model's records; none without them.
    void fill();
    // Rewrites the row bound to the record from it.
    void refreshRow(std::size_t record);
    // The row that shows the record of the meta type, -1 when none.
    int rowOfType(std::uint32_t metaType) const;
    // The record a row shows.
    std::size_t recordOfRow(int row) const { return records_.at(static_cast<std::size_t>(row)); }
    // Follows a change of the records: any set refills, a replayed change of
    // one record rewrites its row.
    void follow(const opf::message& msg);
    // Stores the text chosen or typed into the cell of the row (what the
    // cell's editor does when it closes); false when nothing was stored.
    bool store(int row, int column, const QString& text);

private:
    void writeRow(int row);
    void cellChanged(QTableWidgetItem* item);
    void layoutColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* table_;
    QObject* viewport_ = nullptr;
    CnubixPropPage* page_;
    opf::model* model_ = nullptr;
    // For each row, the index of its record in the model's list.
    std::vector<std::size_t> records_;
    bool filling_ = false;
    bool storing_ = false;
};

}  // namespace qm::pages::grids
