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

// The name and owner of a cluster or cluster index.
class CnubixOracleClusterPartPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixOracleClusterPartPP(CnubixPropSheet* sheet, int templateId, const QString& caption, std::uint32_t metaType);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    std::uint32_t metaType_;
};

class CnubixOracleClusterPP : public CnubixOracleClusterPartPP {
    Q_OBJECT
public:
    explicit CnubixOracleClusterPP(CnubixPropSheet* sheet);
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

class CnubixOracleClusterIndexPP : public CnubixOracleClusterPartPP {
    Q_OBJECT
public:
    explicit CnubixOracleClusterIndexPP(CnubixPropSheet* sheet);

    static constexpr int indexTemplate = 604;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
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
