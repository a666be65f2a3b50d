#pragma once
// The page of tablespaces and tablespace templates. Oracle, DB2 and the
// other databases that keep their storage in a grid: name, Generate, the
// model's Default Tablespace, the type (permanent, temporary, undo; not on
// DB2) and the grid of storage rows, which show and lock as the type and
// the extent management change. MySQL: name, template, logfile group,
// extent size and one of the two cluster engines. PostgreSQL: name,
// template, owner and location; DB2 for z/OS: name, template, database,
// bufferpool, type, sizes, partitions, locks, encoding, the USING, FREE and
// GBPCACHE storage and the data set options; both bound through the binding
// engine.

#include "grids/physical_props_page.h"

namespace qm::pages::storage {

class CPPTablespace : public grids::COraclePhysPropsPP {
    Q_OBJECT
public:
    static constexpr int otherTemplate = 608;
    static constexpr int db2Template = 1723;
    static constexpr int db2zOSTemplate = 1735;
    static constexpr int mySqlTemplate = 1442;
    static constexpr int postgreSqlTemplate = 331;
    static constexpr int templateLink = 1317;
    static constexpr int templateCombo = 1877;
    static constexpr int logfileLink = 1519;
    static constexpr int logfileCombo = 1471;
    static constexpr int extentEdit = 1518;
    static constexpr int engineCombo = 1521;
    static constexpr int ownerCombo = 1905;
    static constexpr int locationEdit = 1906;
    static constexpr int defaultBox = 1819;
    static constexpr int permanentButton = 1315;
    static constexpr int temporaryButton = 1153;
    static constexpr int undoButton = 1154;

    CPPTablespace(CnubixPropSheet* sheet, int templateId);
    ~CPPTablespace() override;

    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return otherTemplate; }
    bool usesPropVis() const override { return bound(); }
    std::uint32_t domainType() const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    void buildRows() override;
    bool hasGrid() const override { return !mySql() && !bound(); }
    bool bindsThroughEngine(int controlId) const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;
    // The bound templates' link to the model's default database parameters.
    void addExtraSeeAlso(std::size_t& position) override;

private:
    bool db2() const { return templateId() == db2Template; }
    bool mySql() const { return templateId() == mySqlTemplate; }
    // The templates whose every control the binding engine binds.
    bool bound() const { return templateId() == postgreSqlTemplate || templateId() == db2zOSTemplate; }
    void bindMySqlControls();
    void showTemplate();
    void showLogfileGroup();
    bool applyExtent();
    void applyType(std::int32_t type);
    void observeRoot();
    std::string defaultStorageCaption() const;

    // The model's root, observed for its Default Tablespace; null once gone.
    opf::object* root_ = nullptr;
};

}  // namespace qm::pages::storage
