#pragma once
// How the edited objects are drawn on the active diagram, as See Also offers
// it: links to the diagram's perspective, to the theme's template of the
// objects' type and to the diagram's own options, and the row that chooses
// the objects' default graphics template. Also the path of object types the
// next Perspective page opens at, which the "Display" link fills.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "prop_vis.h"
#include "prop_vis_handler.h"

class QComboBox;
class QWidget;

namespace opf {
class object;
}

namespace qm::pages {

class CnubixHyperlink;
class PropVisPage;

// The meta types from the outermost owner below the model down to an
// object; used at most once, by the next Perspective page that opens.
std::vector<std::uint32_t>& ownerMetaTypeList();
// Appends the types of the object's owners (below the model) and its own.
void collectOwnerMetaTypes(const opf::object* object);

// The diagram (model view) of the active diagram window; null when none is.
opf::object* activeModelView();

// The caption of the display-settings group of a type: its name for the
// database, then " Display Options".
QString displayOptionsLabel(const opf::object* anyObjectOfModel, std::uint32_t type, std::uint32_t databaseType);

// The default graphics template combo (property 1347, control 2478): shows
// the template the edited objects share ("<multiple>" where they differ)
// and points the row's link at it; a choice sets it on every edited object
// in one transaction.
class CPPPropVisProp_DefaultGraphicsTemplate : public CPPPropVis {
public:
    CPPPropVisProp_DefaultGraphicsTemplate();
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    bool apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) override;
    void hide(CPPPropVisHandler& handler) override;
};

// The row: the link "Default Graphics Template:" (control 2477), which
// leads to the template and with Ctrl makes a new one for the edited
// objects, and the drop-down (control 2478) of the model's templates of the
// kind that draws the first object, by name.
class CPPPropVisHandler_DefaultGraphicsTemplate : public CPPPropVisHandler {
public:
    CPPPropVisHandler_DefaultGraphicsTemplate(CPPPropVisHandler* parent, PropVisPage& page,
                                              std::unique_ptr<CPPPropVis> descriptor, std::uint32_t templateType);
    ~CPPPropVisHandler_DefaultGraphicsTemplate() override;

    void setObjects(const nbx::selection& objects) override;
    QWidget* window() const override;
    QString name() const override;

    std::uint32_t templateType() const { return templateType_; }
    QWidget* rowWidget() const { return row_; }
    CnubixHyperlink* link() const { return link_; }
    QComboBox* combo() const { return combo_; }
    // Lists the model's templates of the kind again (kept when unchanged).
    void fillTemplates();

private:
    std::uint32_t templateType_;
    QWidget* row_ = nullptr;
    CnubixHyperlink* link_ = nullptr;
    QComboBox* combo_ = nullptr;
};

}  // namespace qm::pages
