#pragma once
// The "Refresh" page of an Oracle materialized view or its template: whether
// it is refreshed at all, how (FAST, COMPLETE, FORCE), when (on demand or on
// commit, START WITH and NEXT), with which row identifier and constraints,
// and with which rollback segment on the master or the local site. Each
// option's check box says whether the view defines the option (locally or
// through its template); clearing it takes the view's own value away and
// stops an inherited one. Every edit is one named transaction on the view's
// own model; the page reads the model and never writes it when it refreshes.

#include <functional>

#include "framework/prop_page.h"

class QComboBox;

namespace qm::pages {

namespace mview_refresh {
inline constexpr int dialog = 615;

inline constexpr int refreshClause = 1339;
inline constexpr int refresh = 1340;
inline constexpr int neverRefresh = 1331;
inline constexpr int method = 1342;
inline constexpr int fast = 1343;
inline constexpr int complete = 1344;
inline constexpr int force = 1228;
inline constexpr int when = 1338;
inline constexpr int onDemand = 1204;
inline constexpr int onCommit = 1245;
inline constexpr int startWithLabel = 1345;
inline constexpr int startWith = 1006;
inline constexpr int nextLabel = 1269;
inline constexpr int next = 1268;
inline constexpr int with = 1257;
inline constexpr int primaryKey = 1346;
inline constexpr int rowId = 1347;
inline constexpr int usingConstraints = 1113;
inline constexpr int enforced = 1334;
inline constexpr int trusted = 1335;
inline constexpr int rollbackGroup = 1003;
inline constexpr int rollbackSegment = 1000;
inline constexpr int master = 1336;
inline constexpr int local = 1337;

inline constexpr std::uint32_t refreshProperty = 446;
inline constexpr std::uint32_t methodProperty = 447;
inline constexpr std::uint32_t onCommitProperty = 448;
inline constexpr std::uint32_t startWithProperty = 449;
inline constexpr std::uint32_t nextProperty = 450;
inline constexpr std::uint32_t withRowIdProperty = 451;
inline constexpr std::uint32_t trustedProperty = 452;
inline constexpr std::uint32_t rollbackSegmentProperty = 453;
inline constexpr std::uint32_t defaultRollbackSegmentProperty = 454;
inline constexpr std::uint32_t masterSiteProperty = 455;

// The rollback segment combo's two fixed items.
inline constexpr const char* noSegment = "<None>";
inline constexpr const char* defaultSegment = "DEFAULT";
}  // namespace mview_refresh

class CPPMViewRefresh : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPMViewRefresh(CnubixPropSheet* sheet);

    bool accepts(const opf::object* o) const override;
    int dialogId() const override { return mview_refresh::dialog; }
    bool isScrollable() const override { return true; }
    void rebind() override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool applyControl(int controlId) override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    // One named transaction on the view's model; false (and everything
    // rolled back) when the model refused.
    bool edit(const char* name, const std::function<bool(opf::object&)>& change);
    void fillSegments();
    void showSegment();
    void applySegment(int index);
    // A radio chosen: the option takes its value.
    void applyChoice(const char* name, std::uint32_t property, int value);
    // An option's check box clicked: set gives the option `value`; cleared
    // takes the view's own value away and stops an inherited one.
    bool applyDefined(const char* name, std::uint32_t property, bool set, int value);
};

}  // namespace qm::pages
