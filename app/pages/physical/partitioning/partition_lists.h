#pragma once
// The ordered lists of the partitioning page, each edited with one shape of
// control: the candidates on the left, the members on the right, with Add,
// Remove, Up and Down. A pair follows single changes of its vector by moving
// one item between its lists; a changed order refills the members.

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class QAbstractButton;
class QTreeWidget;

namespace opf {
class object;
}

namespace qm::pages {
class CnubixPropPage;
}

namespace qm::pages::partitioning {

enum class ListMember {
    partitionKey,
    subpartitionKey,
    storeIn,
    overflow,
    db2Tablespaces,
    distributionKey,
    partitionStoreIn,  // a partition's own: its hash subpartitions' tablespaces
};

struct ListPairSpec {
    ListMember member;
    int available, chosen, add, remove, up, down;
    const char* addName;
    const char* removeName;
    const char* upName;
    const char* downName;
};

// The pairs of the partitioning page.
const std::vector<ListPairSpec>& listPairSpecs();
// The STORE IN pair of a partition's page.
const ListPairSpec& partitionStoreInSpec();

class PartitionListPair : public QObject {
    Q_OBJECT
public:
    PartitionListPair(CnubixPropPage& page, const ListPairSpec& spec);

    const ListPairSpec& spec() const { return spec_; }
    // Its lists are on the page's template.
    bool present() const { return availableList_ != nullptr && chosenList_ != nullptr; }
    // The vector the pair edits on the object; 0 for the partition key,
    // whose members are child entries.
    std::uint32_t property() const;
    bool follows(std::uint32_t propertyId) const;

    // Empties both lists, then fills them when the object's kind uses them.
    void refill();
    void refillChosen();
    // An element joined or left the pair's vector.
    void joined(opf::object* item);
    void left(opf::object* item);
    // The buttons' states; all off while `locked`.
    void updateButtons(bool locked);

    // The objects of the lists, top to bottom (what tests and the page read).
    const std::vector<opf::object*>& availableItems() const { return available_; }
    const std::vector<opf::object*>& chosenItems() const { return chosen_; }

    // The member selected in the chosen list, or null.
    opf::object* selectedChosen() const;

    void add();
    void remove();
    void move(int step);

signals:
    // The selection or the contents changed: the page's enable pass runs.
    void changed();

private:
    opf::object* object() const;
    bool filled() const;
    std::vector<opf::object*> candidates() const;
    std::vector<opf::object*> members() const;
    std::int32_t positionOf(const opf::object* item) const;
    QString textOf(const opf::object* item, bool chosen) const;
    void fill(QTreeWidget& list, std::vector<opf::object*>& items, const std::vector<opf::object*>& objects,
              bool chosen);
    void select(QTreeWidget& list, const std::vector<opf::object*>& items, const opf::object* item);
    // Selects the item again after a refill, without taking the focus or telling anyone.
    void reselect(QTreeWidget& list, const std::vector<opf::object*>& items, const opf::object* item);
    opf::object* selected(QTreeWidget& list, const std::vector<opf::object*>& items) const;

    CnubixPropPage& page_;
    ListPairSpec spec_;
    QTreeWidget* availableList_ = nullptr;
    QTreeWidget* chosenList_ = nullptr;
    QAbstractButton* addButton_ = nullptr;
    QAbstractButton* removeButton_ = nullptr;
    QAbstractButton* upButton_ = nullptr;
    QAbstractButton* downButton_ = nullptr;
    std::vector<opf::object*> available_;
    std::vector<opf::object*> chosen_;
};

}  // namespace qm::pages::partitioning
