#pragma once
// The page of a partitioning key entry: the column it names, as a link, and
// on DB2 its null ordering, on DB2 for z/OS its null ordering and its sort
// order.

#include "framework/prop_page.h"

namespace qm::pages::partitioning {

class CPPPartitioningKeyColumn : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPPartitioningKeyColumn(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    // "&First" and "&Last" set the first entry only, in a transaction of their own.
    void applyNullsOf(bool last);
};

}  // namespace qm::pages::partitioning
