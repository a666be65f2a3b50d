#pragma once
// The link control of property pages and wizards. It shows a related object
// and a click navigates to it: a shortcut link is opened (by the main frame,
// which asks the user first and opens only http, https and file addresses),
// a link of a child type selects its object in children mode, other links
// select or show their object. Configured to create, Ctrl+click (or a plain
// click with `createOnClick`) makes a new object of `createType` under
// `createOwner` and attaches it to the edited objects in one transaction;
// Shift+click makes a template from the first edited object's own values
// and lets every edited object inherit from it. The owner fills the configuration
// and points the link at its target; the link owns nothing it points to.
// The link drives a hyperlink label (a template's link control, or one a
// row makes) and goes with it.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "widgets/hyperlink_label.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

class CnubixHyperlink : public QObject {
    Q_OBJECT
public:
    explicit CnubixHyperlink(widgets::HyperlinkLabel& label);
    // A new label showing the text as it is under `parent`, and its link.
    static CnubixHyperlink* make(const QString& text, QWidget* parent);
    // The link of a control: the one it has, else a new one when the control
    // is a hyperlink label; null for any other control.
    static CnubixHyperlink* attachTo(QWidget* control);

    widgets::HyperlinkLabel& label() const { return label_; }
    QString text() const { return label_.text(); }
    void setText(const QString& text) { label_.setLinkText(text); }

    // --- configuration, set by the owner ------------------------------------------------
    // A create link whose owner follows the first edited object's owner
    // (the owner re-points it; the link does not read it).
    bool followsOwner = false;
    // The property of each edited object that receives the new object (0: none).
    std::uint32_t propertyId = 0;
    // The type a creating click makes (0: creation off) and where.
    std::uint32_t createType = 0;
    opf::object* createOwner = nullptr;
    // The edited objects the new object is attached to.
    std::vector<opf::object*> objects;
    // Not 0: a click selects the target in children mode for this type.
    std::uint32_t childCategoryType = 0;
    // The edited objects inherit from the new object instead of referring to it.
    bool inheritMode = false;
    // Runs once the object is made; false cancels the whole creation.
    std::function<bool(opf::object* made, CnubixHyperlink& link)> createdCallback;
    // `propertyId` is a vector: the new object is appended.
    bool appendToVector = false;
    // The page (by its template) the editor bar shows after navigating; -1: none.
    int pageTemplateId = -1;
    // A plain click creates.
    bool createOnClick = false;
    // Passed to the main frame when the link shows its object in the diagram.
    bool goToWithoutSelecting = false;
    // Runs when a click navigates, before the target is shown: what the page
    // it opens reads when it is made.
    std::function<void()> beforeNavigating;

    // The object the link points at while it is still in its model: one
    // deleted since (or whose model closed) is no target any more.
    opf::object* targetObject() const;
    void setTargetObject(opf::object* target);
    // Computes the tooltip again (after the configuration changed).
    void refreshTipText();
    QString tipText() const;
    // Whether a creating click is possible now.
    bool canCreate();

    // What a click does with the keys held: create (when asked and
    // possible), then navigate.
    virtual void follow(Qt::KeyboardModifiers keys);

private:
    bool create(bool withShift);

    widgets::HyperlinkLabel& label_;
    opf::object* target_ = nullptr;
    // Where the target was found when it was set, to find it again by id.
    opf::model* targetModel_ = nullptr;
    std::uint32_t targetId_ = 0;
};

// A link whose target is a Model Source: a click unloads the source's
// model when it holds one ("Unload Model Source"), else loads it from its
// file, which the library reads only after the user chose it; a source
// without a file to load is navigated to as by any link.
class CnubixLoadFileLink : public CnubixHyperlink {
    Q_OBJECT
public:
    using CnubixHyperlink::CnubixHyperlink;
    void follow(Qt::KeyboardModifiers keys) override;
};

// Set for the length of one link click: pages skip some of their own
// reactions to the selection the click makes.
bool hyperlinkClickInProgress();

// Shows the page of that template in the property editor bar; the page
// framework sets it when it installs the bar.
void setLinkPageActivator(std::function<void(int templateId)> activator);

}  // namespace qm::pages
