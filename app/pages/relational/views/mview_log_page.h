#pragma once
// The page of an Oracle materialized view log and of its template: the
// template the logs inherit from, what the log records (primary key, rowid,
// object id, sequence, new values) and its filter columns, an ordered list
// of the master table's columns chosen from the columns still available
// (never the primary key's) with Add, Remove, Up and Down. Each edit is one
// named transaction on the log's own model; the lists follow the model's
// messages, undo and redo included.

#include "framework/prop_page.h"

class QTreeWidget;

namespace qm::pages {

namespace mview_log {
inline constexpr int dialog = 1424;

inline constexpr int templateLabel = 1317;
inline constexpr int templateCombo = 1877;
inline constexpr int withGroup = 1287;
inline constexpr int primaryKey = 1113;
inline constexpr int rowId = 1257;
inline constexpr int objectId = 1349;
inline constexpr int sequence = 1259;
inline constexpr int available = 1350;
inline constexpr int add = 1351;
inline constexpr int remove = 1352;
inline constexpr int filter = 1261;
inline constexpr int up = 1353;
inline constexpr int down = 1354;
inline constexpr int newValues = 1348;

inline constexpr std::uint32_t newValuesProperty = 460;
inline constexpr std::uint32_t objectIdProperty = 461;
inline constexpr std::uint32_t primaryKeyProperty = 462;
inline constexpr std::uint32_t rowIdProperty = 463;
inline constexpr std::uint32_t sequenceProperty = 464;
inline constexpr std::uint32_t withColumns = 465;
}  // namespace mview_log

class CPPMViewLog : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPMViewLog(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return mview_log::dialog; }
    bool isScrollable() const override { return true; }
    // User-defined properties and See Also below the page's own controls.
    bool buildsSections() const override { return true; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The columns of the two lists, top to bottom.
    std::vector<opf::object*> availableColumns() const;
    std::vector<opf::object*> filterColumns() const;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    bool editsLog() const;
    void fillTemplates();
    void applyTemplate(int index);
    void fillLists();
    void addColumn();
    void removeColumn();
    void moveColumn(int step);
    // Selects the column's row in the list and scrolls to it; with `focus`
    // the list takes the focus.
    void selectColumn(int listId, const opf::object* column, bool focus);
    opf::object* selectedColumn(int listId) const;
    QTreeWidget* list(int listId) const;
};

}  // namespace qm::pages
