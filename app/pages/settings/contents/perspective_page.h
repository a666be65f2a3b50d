#pragma once
// The page of a perspective (what one diagram shows of the model) and of a
// perspective template (what perspectives inherit): its name, whether it is
// its diagram's active one (a template: whether it is added to every new
// diagram), and the tree of its display entries. The page observes every
// entry below the perspective and keeps the tree in step with the model:
// an entry made or deleted (by the tree, another page, undo or redo) turns
// its candidate row into a listed one and back.

#include <memory>
#include <vector>

#include "framework/prop_page.h"

namespace opf {
class meta_filter;
}

namespace qm::pages {
class CnubixHyperlink;
}
namespace qm::diagram {
class CnubixView;
}

namespace qm::pages::settings {

class CnubixDiagramDisplayTree;
class TreeRow;

// Which types, properties and containment rules a perspective of the
// database kind offers: modelling concepts or the database's own, never
// internal or deprecated ones, and user-defined ones.
std::unique_ptr<opf::meta_filter> buildPerspectiveMetaFilter(std::uint32_t databaseKind);

class CPPDisplayedContents : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPDisplayedContents(CnubixPropSheet* sheet);
    ~CPPDisplayedContents() override;

    bool accepts(const opf::object* o) const override;
    void rebind() override;
    void clearObjects() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CnubixDiagramDisplayTree* tree() const { return tree_; }
    QWidget* control(int id) const override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void rebuildTree();
    // Observes every entry below the perspective and the perspective's owner.
    void watchEntries();
    void watch(opf::object* o);
    void unwatchAll();
    bool isWatched(const opf::object* o) const;
    void placeEntryItem(opf::object* entry, std::int64_t position);
    void removeEntryItem(opf::object* entry, bool removeItem);
    void onRowExpanding(TreeRow* row);
    void onCheckBoxClicked(TreeRow* row);
    // The display entry of the tree's selected row; null for a candidate.
    opf::object* selectedEntry() const;
    void bindOptionControls();
    void showEntryOptions(std::uint32_t propertyId);
    void applyChoice(int controlId);
    void applyLimit(int controlId, bool unlimited);
    void applyDisplayAs(int controlId);
    void moveEntry(bool up);
    // The template list and link show what the first perspective inherits from.
    void showTemplate();
    void chooseTemplate();
    // The graphics template symbols of the selected displayed type take.
    void showGraphicsLink(const opf::object* entry);
    // The open window of the entry's diagram; null when it is not open.
    diagram::CnubixView* diagramController(const opf::object* entry) const;
    // Opens (closes) the category of the selected displayed type in every
    // box of that window.
    void expandCollapseAll(bool expand);
    void resortAfterMove(opf::object* owner);

    CnubixDiagramDisplayTree* tree_ = nullptr;
    CnubixHyperlink* templateLink_ = nullptr;
    std::unique_ptr<opf::meta_filter> filter_;
    std::vector<opf::object*> watched_;
};

}  // namespace qm::pages::settings
