#pragma once
// The page of columns and column templates: name, template, datatype with
// its sizes, NOT NULL, primary and unique key membership and Generate, with
// the rows of the model's database. Its template is chosen by the database.

#include <array>
#include <vector>

#include "option_choices.h"
#include "datatype_page.h"

namespace qm::pages {

class CPPColumn : public CnubixDatatypePP {
    Q_OBJECT
public:
    CPPColumn(CnubixPropSheet* sheet, int templateId);
    ~CPPColumn() override;
    bool accepts(const opf::object* o) const override;
    void prepareTab() override;
    bool isScrollable() const override { return true; }
    void refresh(std::uint32_t propertyId) override;
    // The bound controls, then the database's option boxes the page shows itself.
    void refreshBoundControls(std::uint32_t propertyId) override;
    // The edited columns' messages, and those of their first check
    // constraints, whose conditions the check edit shows.
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void selectionChanging(const selection& outgoing) override;
    void clearObjects() override;

    // A check box of the database's options: the Boolean property it sets
    // on every edited column, and whether switching it off removes the
    // local value instead of storing false.
    struct OptionBox {
        int control;
        std::uint32_t property;
        bool resetWhenOff;
    };

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
    // The database's option boxes are the page's own.
    bool bindsThroughEngine(int controlId) const override;
    // How a column (not a column template) is drawn on the active diagram.
    void addExtraSeeAlso(std::size_t& position) override;

private:
    std::span<const OptionBox> optionBoxes() const;
    // The database's radio pairs, edits and boxes the page shows itself.
    std::array<std::span<const option_choices::Choice>, 2> choiceTables() const;
    void applyOption(const OptionBox& option, bool checked);
    void bindDefaultAndCheck();
    void showDefault();
    void showDefaultAndCheckRows();
    void showCheck();
    void applyTypedDefault();
    void applyChosenDefault(int index);
    void applyTypedCheck();
    // Observes the first check constraint of every edited column, and no other.
    void observeChecks();
    void stopObservingChecks();
    // Once control is back in the event loop: a child came or went.
    void queueDefaultAndCheckRefresh();
    // Observes what the See Also groups are read from: the first column's
    // table, its keys, indexes and their members, and the relations at both
    // ends of the column with their column pairs. A change of any of them
    // rebuilds the groups once the change is over.
    void watchSeeAlsoSources();
    void stopWatchingSeeAlso();
    bool isSeeAlsoSource(const opf::object* o) const;

    std::vector<opf::object*> seeAlsoSources_;  // sorted by address

    std::vector<opf::object*> observedChecks_;
    bool defaultTyped_ = false;
    bool checkTyped_ = false;
    bool refreshQueued_ = false;
};

// The table of a column template id; empty for an id no column page uses.
std::span<const widgets::FormControl> columnForm(int templateId);

}  // namespace qm::pages
