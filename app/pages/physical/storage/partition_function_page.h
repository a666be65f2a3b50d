#pragma once
// The page of a SQL Server partition function: its name, the parameter
// type with its sizes (the datatype row of the binding engine, without the
// large-object types no partition can be keyed on), the ordered boundary
// values and the side of each range the boundary belongs to.

#include "relational/datatype_page.h"

class QRadioButton;

namespace qm::pages {
class CnubixListBoxEditControl;
}

namespace qm::pages::storage {

class CPPSQSPartitionFunction : public CnubixDatatypePP {
    Q_OBJECT
public:
    static constexpr int dialog = 1452;
    static constexpr int typeCombo = 1042;
    static constexpr int boundaryList = 1538;
    static constexpr int sideGroup = 1151;
    static constexpr int leftButton = 1152;
    static constexpr int rightButton = 1153;

    explicit CPPSQSPartitionFunction(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return dialog; }
    bool isScrollable() const override { return true; }
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    bool applyThroughHandler(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;

    CnubixListBoxEditControl* boundaries() const { return boundaries_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool bindsThroughEngine(int controlId) const override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // The engine offers every type of the database; these key no partition.
    void dropUnpartitionableTypes();
    void showBoundaries();
    void showSide();
    void applySide(bool right);
    bool applyType(CPPPropVisHandler& handler);

    CnubixListBoxEditControl* boundaries_ = nullptr;
};

}  // namespace qm::pages::storage
