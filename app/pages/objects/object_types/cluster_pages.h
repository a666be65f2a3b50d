#pragma once
// The pages of an Oracle cluster and its parts: the cluster (name, owner,
// size with a K, M, G or T modifier, index or hash kind with the hash keys
// and function, single table), the cluster index (name, owner) and a
// cluster column (name, Type and the Type's sizes). Each edit is one named
// transaction of the page's own model over every edited object.

#include <cstdint>

#include "framework/prop_page.h"
#include "relational/datatype_page.h"

namespace qm::pages {

class CnubixOracleClusterPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixOracleClusterPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool isScrollable() const override { return true; }
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    static constexpr int clusterTemplate = 603;
    static constexpr int indexRadio = 1289;
    static constexpr int hashRadio = 1290;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    bool applySize();
    void applyKind(bool index);
};

class CnubixOracleClusterIndexPP : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CnubixOracleClusterIndexPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

    static constexpr int indexTemplate = 604;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;
};

// The Type combo is the page's own; name, sizes and Generate are bound.
class CnubixOracleClusterColumnPP : public CnubixDatatypePP {
    Q_OBJECT
public:
    explicit CnubixOracleClusterColumnPP(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;

    static constexpr int columnTemplate = 602;
    static constexpr int typeCombo = 1042;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool bindsThroughEngine(int controlId) const override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void fillTypes();
    void applyType();
};

std::span<const widgets::FormControl> clusterForm(int templateId);

}  // namespace qm::pages
