#pragma once
// The "Partitioning" page of tables, indexes, materialized views and logs
// and their templates: the method and subpartitioning, the key column or
// MySQL expression, hash partitions by quantity, LINEAR, an index's
// locality and hash clause, DB2's table and database partitioning, and the
// ordered lists of partition_lists.h. One class serves every database; its
// template is the database's, and partitioning_rules.h decides what shows.

#include <memory>
#include <vector>

#include "framework/prop_page.h"
#include "partition_lists.h"

namespace qm::pages::partitioning {

class COracleTablePartitionPP : public CnubixPropPage {
    Q_OBJECT
public:
    COracleTablePartitionPP(CnubixPropSheet* sheet, int templateId);
    ~COracleTablePartitionPP() override;

    bool accepts(const opf::object* o) const override;
    // The page's identity whatever template it was built on.
    int dialogId() const override { return 605; }
    void rebind() override;
    void clearObjects() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    PartitionListPair* listPair(ListMember member) const;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    // See Also's "Children" group lists the object's partitions, with a
    // link that makes one.
    bool buildsSections() const override { return true; }
    bool wantsChildrenLinks() const override { return true; }
    void addChildrenLinks(std::size_t& position) override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillTypeCombo();
    void fillKeyColumnCombo();
    void showChoice(int comboId, std::uint32_t propertyId);
    void showKeyColumn(bool sub);
    void showCheck(int controlId, std::uint32_t propertyId);
    void showNumber(int controlId, std::uint32_t propertyId);
    void arrangeRows();

    void applyType(int comboId, std::uint32_t propertyId);
    void applyLocality();
    void applyKeyColumn();
    void applyExpression(bool sub);
    void applyHashClause();
    bool applyNumber(int controlId, std::uint32_t propertyId);

    // The MySQL expression children the page watches for their text: those
    // the table has now.
    std::vector<opf::object*> expressions() const;
    void watchExpressions();
    void forgetExpressions();
    // Refills the lists and the key-column combo once the change running now
    // is complete (undo and redo of an entry arrive in several messages).
    void refillListsSoon();

    std::vector<PartitionListPair*> pairs_;
    bool expressionTyped_[2] = {false, false};
    bool refillQueued_ = false;
};


}  // namespace qm::pages::partitioning
