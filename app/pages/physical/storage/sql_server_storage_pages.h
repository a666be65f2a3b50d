#pragma once
// The pages of SQL Server's storage objects: a filegroup (default, holds
// filestream data) and a partition scheme (its partition function, ALL TO,
// and the ordered filegroups its partitions map to, edited by position in a
// pair of lists).

#include "framework/prop_page.h"

class QListWidget;
class QPushButton;

namespace qm::pages::storage {

class CPPSQSFilegroup : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1489;
    static constexpr int defaultBox = 1316;
    static constexpr int filestreamBox = 1126;

    explicit CPPSQSFilegroup(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
};

class CPPSQSPartitionScheme : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1453;
    static constexpr int functionLink = 1293;
    static constexpr int functionCombo = 1539;
    static constexpr int filegroupsLink = 1576;
    static constexpr int allToBox = 1126;
    static constexpr int availableList = 1583;
    static constexpr int memberList = 1580;
    static constexpr int addButton = 1578;
    static constexpr int removeButton = 1579;
    static constexpr int upButton = 1581;
    static constexpr int downButton = 1582;

    explicit CPPSQSPartitionScheme(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    QListWidget* available() const { return available_; }
    QListWidget* members() const { return members_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void fillFunctions();
    void fillLists();
    void selectMember(int position);
    void add();
    void remove();
    void move(bool up);

    QListWidget* available_ = nullptr;
    QListWidget* members_ = nullptr;
};

}  // namespace qm::pages::storage
