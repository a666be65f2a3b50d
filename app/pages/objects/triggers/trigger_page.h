#pragma once
// The page of triggers: name, type and level (the values the trigger's owner
// and database allow), the triggering events as a check list, the UPDATE OF
// columns as two lists (available and chosen, with Add, Remove, Up and
// Down), Generate and At End. Beside its triggers the page observes the
// owner table and its columns, whose names and number the column lists show.

#include <QListWidget>
#include <QPointer>
#include <vector>

#include "framework/prop_page.h"

namespace qm::pages::triggers {

class CPPTrigger : public CnubixPropPage {
    Q_OBJECT
public:
    CPPTrigger(CnubixPropSheet* sheet, int templateId);
    ~CPPTrigger() override;
    CPPTrigger(const CPPTrigger&) = delete;
    CPPTrigger& operator=(const CPPTrigger&) = delete;

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    void rebind() override;
    void clearObjects() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    QListWidget* eventsList() const { return events_; }
    QListWidget* availableColumnsList() const { return available_; }
    QListWidget* updateColumnsList() const { return chosen_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    opf::object* single() const;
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

    QPointer<QListWidget> events_;
    QPointer<QListWidget> available_;
    QPointer<QListWidget> chosen_;
    // The owner table and its columns, observed for the column lists.
    std::vector<opf::object*> extras_;
    opf::model* extrasModel_ = nullptr;
};

}  // namespace qm::pages::triggers
