#pragma once
// The page of triggers: name, type and level (the values the trigger's owner
// and database allow), the triggering events as a check list, the UPDATE OF
// columns as two lists (available and chosen, with Add, Remove, Up and
// Down), Generate and At End; on PostgreSQL the WHEN condition, typed in the
// expression editor beside the table's columns. Beside its triggers the page
// observes the owner table and its columns, whose names and number the
// column lists and the editor's tree show.

#include <QListWidget>
#include <QTreeWidget>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "framework/prop_page.h"

namespace qm::pages {
class CnubixExpressionControl;
}

namespace qm::pages::triggers {

class CPPTrigger : public CnubixPropPage {
    Q_OBJECT
public:
    CPPTrigger(CnubixPropSheet* sheet, int templateId);
    ~CPPTrigger() override;
    CPPTrigger(const CPPTrigger&) = delete;
    CPPTrigger& operator=(const CPPTrigger&) = delete;

    bool accepts(const opf::object* o) const override;
    int helpContextId() const override { return 450; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    void clearObjects() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    QListWidget* eventsList() const { return events_; }
    QTreeWidget* eventsTree() const { return eventsTree_; }
    QListWidget* availableColumnsList() const { return available_; }
    QListWidget* updateColumnsList() const { return chosen_; }
    // The WHEN condition's editor; null on a template without one.
    CnubixExpressionControl* whenExpression() const { return when_.get(); }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    opf::object* single() const;
    bool isMySql() const;
    void showRadios();
    bool serverScope() const;
    void refreshEventsTree();
    void toggleTreeEvent(const QString& event, bool checked);
    bool changeScope(std::int16_t scope);
    bool applyRadio(int controlId);
    // The name's limit, the owner, the WHEN condition and the table observed.
    void bindWhenAndTable();
    void fillChoice(int comboId, std::uint32_t propertyId);
    void applyChoice(int comboId, std::uint32_t propertyId);
    void refreshEvents();
    void applyEvents();
    void refreshUpdateColumns();
    opf::object* selectedColumn(const QListWidget* list) const;
    void selectColumn(QListWidget* list, const opf::object* column);
    void addColumn();
    void removeColumn();
    void moveColumn(int step);
    void observeTable();
    void stopObservingTable();
    bool observesExtra(const opf::object* o) const;
    void refreshWhen();
    bool writeWhen(const std::string& text);

    QPointer<QListWidget> events_;
    // SQL Server's database and server events; null on the other forms.
    QPointer<QTreeWidget> eventsTree_;
    QPointer<QListWidget> available_;
    QPointer<QListWidget> chosen_;
    // The owner table and its columns, observed for the column lists.
    std::vector<opf::object*> extras_;
    opf::model* extrasModel_ = nullptr;
    std::unique_ptr<CnubixExpressionControl> when_;
};

}  // namespace qm::pages::triggers
