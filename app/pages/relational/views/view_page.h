#pragma once
// The main page of views, view templates and common table expressions: the
// name, the schema, the template, the switch between the user's own SQL
// and the modelled SELECT (whose selects the grid lists), the view that a
// user-defined view is generated after, and the options of the model's
// database.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/prop_page.h"
#include "observed_objects.h"
#include "selects_grid.h"

class QComboBox;

namespace qm::pages {

class ObjectViewControls;

namespace view_page {
inline constexpr int name = 1808;
inline constexpr int schemaLabel = 1217;
inline constexpr int schema = 1018;
inline constexpr int templateLabel = 1317;
inline constexpr int templateCombo = 1877;
inline constexpr int selects = 1124;
inline constexpr int userDefined = 1952;
inline constexpr int generateAfterLabel = 1330;
inline constexpr int generateAfter = 1881;
inline constexpr int algorithmUndefined = 1228;
inline constexpr int algorithmMerge = 1153;
inline constexpr int algorithmTemptable = 1154;
inline constexpr int securityDefiner = 1534;
inline constexpr int securityInvoker = 1533;
inline constexpr int checkOptionGroup = 1535;
inline constexpr int cascaded = 1530;
inline constexpr int local = 1531;
inline constexpr int withCheckOption = 1258;
inline constexpr int ownerLabel = 1318;
inline constexpr int owner = 1905;
inline constexpr int definerLabel = 1532;
inline constexpr int definer = 1471;
inline constexpr int force = 1844;
inline constexpr int readOnly = 1152;
inline constexpr int checkOption = 1227;
inline constexpr int constraintLabel = 1491;
inline constexpr int constraintName = 1010;
inline constexpr int encryption = 1080;
inline constexpr int schemaBinding = 1086;
inline constexpr int viewMetadata = 1082;
inline constexpr int sqlServerCheckOption = 1083;
inline constexpr int viewTypeGroup = 1219;
inline constexpr int relational = 1613;
inline constexpr int object = 1203;
inline constexpr int objectTypeLabel = 1172;
inline constexpr int objectType = 1285;
inline constexpr int superviewLabel = 1498;
inline constexpr int superview = 1262;
inline constexpr int oidColumnLabel = 1668;
inline constexpr int oidColumn = 1665;
inline constexpr int unchecked = 1128;
inline constexpr int extend = 1127;
inline constexpr int rowMovement = 1603;

inline constexpr std::uint32_t schemaProperty = 54;
inline constexpr std::uint32_t userDefinedView = 195;
inline constexpr std::uint32_t selectOperator = 194;
inline constexpr std::uint32_t viewDependency = 1384;
inline constexpr std::uint32_t algorithm = 607;
inline constexpr std::uint32_t securityType = 606;
inline constexpr std::uint32_t withCheck = 614;
inline constexpr std::uint32_t withCheckOptionProperty = 743;
inline constexpr std::uint32_t ownerProperty = 928;
inline constexpr std::uint32_t definerProperty = 608;
inline constexpr std::uint32_t constraintType = 204;
inline constexpr std::uint32_t constraintNameProperty = 566;
inline constexpr std::uint32_t forceProperty = 828;
inline constexpr std::uint32_t encryptionProperty = 740;
inline constexpr std::uint32_t schemaBindingProperty = 741;
inline constexpr std::uint32_t viewMetadataProperty = 742;
inline constexpr std::uint32_t viewType = 304;
inline constexpr std::uint32_t datatype = 236;
inline constexpr std::uint32_t supertype = 595;
inline constexpr std::uint32_t oidColumnName = 867;
inline constexpr std::uint32_t extendSubview = 905;
inline constexpr std::uint32_t uncheckedOid = 906;
inline constexpr std::uint32_t rowMovementProperty = 165;
}  // namespace view_page

class CnubixViewPP : public CnubixPropPage, public CSelectGridHolderDlg {
    Q_OBJECT
public:
    CnubixViewPP(CnubixPropSheet* sheet, int templateId, const QString& caption = "View");
    ~CnubixViewPP() override;

    // The template of the model's database family.
    static int dialogIdFor(std::uint32_t databaseType);

    bool accepts(const opf::object* o) const override;
    QWidget* control(int id) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void clearObjects() override;

    // The page's own grid, or on a template the engine binds the grid of
    // its handler.
    CnubixViewSelectsGridWnd* selectsGrid() const;
    ObjectViewControls* objectViewControls() const { return objectView_; }
    // The first object's Select children, in child order.
    std::vector<opf::object*> selects() const;

    // What the grid tells the page.
    void selectCellAction(int row, int action) override;
    void selectEditInProgress(bool editing) override;
    void selectOperatorChanged(int row, const QString& text) override;
    void selectNameChanged(int row, const QString& text) override;

    // Grid edits still waiting for a transaction to end.
    std::size_t pendingGridEdits() const { return gridEdits_.pending(); }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    // See Also: the view's child and parent views and relations.
    bool buildsSections() const override { return true; }
    void addExtraSeeAlso(std::size_t& position) override { addTableRelationGroups(position); }
    // The chosen schema on the edited views.
    virtual void applySchema(QComboBox* combo);
    // On a template the engine binds, the template combo stays the page's
    // own: it offers "<None>", which takes the template away.
    bool bindsThroughEngine(int controlId) const override { return controlId != view_page::templateCombo; }

private:
    void fillGrid();
    // The sheet's "Select SQL" page follows whether the view is user defined.
    void followSelectSqlPage();
    void fillSchemas();
    void fillTemplates();
    // The type of the templates the edited objects take.
    std::uint32_t templateType() const;
    void applyTemplate(QComboBox* combo);
    // Points the link at its object, for the edited views.
    void pointLink(int linkId, opf::object* target);
    void fillGenerateAfter();
    // The object-view controls of DB2's template.
    void fillOwners();
    void fillObjectTypes();
    // "<None>" and the model's objects of the type that `offered` keeps, by
    // name; the one the first object's reference property names is chosen.
    void fillObjectCombo(int comboId, std::uint32_t type, std::uint32_t property,
                         const std::function<bool(const opf::object*)>& offered);
    void fillSuperviews();
    void applyViewType(bool objectView);
    // Oracle's READ ONLY (1) or CHECK OPTION (0) constraint of the first view.
    void applyConstraintType(int value);
    bool isOracleTemplate() const { return templateId() == 1545; }
    bool isDb2Template() const { return templateId() == 1576; }
    // Whether any edited view has With Check, its own or inherited.
    bool anyHasWithCheck() const;
    void applyObjectType(QComboBox* combo);
    void showRadios(std::uint32_t property, std::initializer_list<std::pair<int, int>> choices);
    bool applyUserDefined(bool userDefined);
    void applyReference(QComboBox* combo, std::uint32_t property);
    void applyRadio(std::uint32_t property, int value);
    void observeSelects(bool observe);

    CnubixViewSelectsGridWnd* grid_ = nullptr;
    // Oracle's template only.
    ObjectViewControls* objectView_ = nullptr;
    SelectGridEdits gridEdits_{*this, [this] { return firstObject(); }, [this] { return dbmsType(); },
                               [this] { fillGrid(); }};
    ObservedObjects observedSelects_{*this};
};

}  // namespace qm::pages
