#pragma once
// The pages of SQL Server's CLR assemblies (authorization, the FROM
// specifiers in order, the permission set) and full-text catalogs (the
// filegroup, the path, accent sensitivity, whether it is the default,
// authorization) and full-text indexes (catalog, key index, change
// tracking and population). An emptied text removes its value rather than
// storing an empty one.

#include "framework/prop_page.h"

namespace qm::pages {
class CnubixListBoxEditControl;
}

namespace qm::pages::storage {

class CPPSQSAssembly : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1484;
    static constexpr int authorizationEdit = 1571;
    static constexpr int specifierList = 1538;
    static constexpr int permissionSetCombo = 1540;

    explicit CPPSQSAssembly(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    CnubixListBoxEditControl* specifiers() const { return specifiers_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void fillPermissionSets();
    void showPermissionSet();

    CnubixListBoxEditControl* specifiers_ = nullptr;
};

class CPPSQSFulltextCatalog : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1491;
    static constexpr int filegroupLink = 1558;
    static constexpr int filegroupCombo = 1559;
    static constexpr int inPathEdit = 1007;
    static constexpr int accentBox = 1126;
    static constexpr int asDefaultBox = 1127;
    static constexpr int authorizationEdit = 1571;

    explicit CPPSQSFulltextCatalog(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void showFilegroup();
};

class CPPSQSFulltextIndex : public CnubixPropPage {
    Q_OBJECT
public:
    static constexpr int dialog = 1493;
    static constexpr int catalogLink = 1319;
    static constexpr int catalogCombo = 1320;
    static constexpr int keyIndexLink = 1321;
    static constexpr int keyIndexCombo = 1322;
    static constexpr int trackingGroup = 1557;
    static constexpr int manualButton = 1167;
    static constexpr int autoButton = 1153;
    static constexpr int offButton = 1154;
    static constexpr int noPopulationBox = 1126;

    explicit CPPSQSFulltextIndex(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    void showReferences();
    void showTracking();
};

}  // namespace qm::pages::storage
