#pragma once
// The base of every object property page. The sheet hands a page the
// selected objects; the page keeps those it accepts (all of them, not only
// the first), observes each, shows their properties in its controls (the
// text "<multiple>" where they disagree) and applies an edit to all of them
// in one undoable transaction. Its controls come from its template, a table
// built by the one form builder; categories of the template expand and
// collapse, and which of them the user left expanded is remembered per
// template for the rest of the run and in the frame layout file. A page that
// binds its controls through the binding engine hands every control of its
// template to the engine's factories, in template order, and keeps the tree
// of handlers they make (categories nest the controls between their markers).

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "opf/observer.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"
#include "widgets/dialog_form.h"

class QScrollArea;
class QVBoxLayout;

namespace opf {
class message;
class meta_object;
class object;
}  // namespace opf

namespace qm::pages {

class CnubixPropSheet;
class CPPPropVisHandler_Custom;
class CnubixHyperlink;
using selection = std::vector<opf::object*>;

class CnubixPropPage : public QWidget, public PropVisPage, public opf::observer {
    Q_OBJECT
public:
    CnubixPropPage(CnubixPropSheet* sheet, int templateId, const QString& caption);
    ~CnubixPropPage() override;
    CnubixPropPage(const CnubixPropPage&) = delete;
    CnubixPropPage& operator=(const CnubixPropPage&) = delete;

    // --- what a page is ----------------------------------------------------------------
    // Whether this page edits the object.
    virtual bool accepts(const opf::object* o) const = 0;
    // The page's identity: as a rule its template id; the sheet compares it
    // when it re-activates the page last used for a type.
    virtual int dialogId() const { return templateId_; }
    virtual bool usesPropVis() const { return false; }
    // Whether the page builds the User-Defined Properties and See Also
    // sections: every bound page, and an unbound page that asks for them.
    virtual bool buildsSections() const { return usesPropVis(); }
    int templateId() const { return templateId_; }
    QString caption() const { return caption_; }
    CnubixPropSheet* sheet() const { return sheet_; }

    // --- the objects -------------------------------------------------------------------
    // Keeps, in order, the objects the page accepts, and observes each.
    void setObjects(const selection& objects);
    // Lets go of the objects; a page that observes more than its objects
    // lets go of those too.
    virtual void clearObjects();
    // Drops the object; a page left without objects leaves its sheet and is
    // deleted once control is back in the event loop (never inside the
    // notification that removed it).
    void removeObject(opf::object* o);
    bool containsObject(const opf::object* o) const;
    opf::object* firstObject() const { return objects_.empty() ? nullptr : objects_.front(); }
    const selection& objects() const override { return objects_; }
    // The database type of the edited objects' model, read once.
    std::uint32_t dbmsType() const;

    // --- the sheet's calls ---------------------------------------------------------------
    // Builds the controls from the template and fills them (once).
    void initialize();
    bool isInitialized() const { return form_ != nullptr; }
    virtual void selectionChanging(const selection& outgoing);
    // Re-points the page at objects given by setObjects: the categories'
    // expand state is recorded, then the controls are refilled.
    virtual void rebind();
    virtual void prepareTab() {}
    // The picture of the page's tab (a position in the type picture strip),
    // -1 for none; pages set it from their objects' type in prepareTab.
    int tabImage() const { return tabImage_; }
    void setTabImage(int imageIndex) { tabImage_ = imageIndex; }
    // The tab shows the picture of the first edited object's type.
    void setTabImageOfFirstType();
    // The help topic F1 opens while the focus is on the page (and What's
    // This? Help on a click into it); 0 leaves F1 to the window.
    virtual int helpContextId() const { return 0; }
    // Pages taller than the bar scroll; below their minimum width they
    // scroll sideways rather than squeeze their controls.
    virtual bool isScrollable() const { return false; }
    virtual int layoutMinWidth() const { return isScrollable() ? 250 : 0; }
    // Refreshes the controls that show the property (0: all of them).
    virtual void refresh(std::uint32_t propertyId);
    virtual void enableControls() {}
    void setBeingRemoved() { beingRemoved_ = true; }
    bool isBeingRemoved() const { return beingRemoved_; }

    // --- controls ---------------------------------------------------------------------
    QWidget* control(int id) const override;
    const widgets::DialogForm* form() const { return form_.get(); }
    // Set while the page writes its own controls: their change signals are
    // then not edits.
    bool isRefreshing() const { return refreshing_; }
    void setRefreshing(bool refreshing) { refreshing_ = refreshing; }
    // An edit of a bound control is in progress (typed, not yet applied);
    // the editor bar's Commit ends it.
    void setEditing(bool editing) override;
    bool isEditing() const { return editing_; }

    // Show and apply helpers over all edited objects. A show helper writes a
    // control only when its content differs; an apply helper makes one
    // transaction over all objects and answers whether the model took it
    // (a refused value is shown back from the model).
    void showStringProp(int controlId, std::uint32_t propertyId);
    bool applyStringProp(int controlId, std::uint32_t propertyId);
    void showBoolProp(int controlId, std::uint32_t propertyId, bool invert);

    bool notify(opf::subject& sender, const opf::message& msg) override;

    // --- what the binding engine sees of the page --------------------------------------
    opf::model* model() const override;
    QWidget* pageWidget() const override { return const_cast<CnubixPropPage*>(this); }
    std::uint32_t databaseType() const override { return dbmsType(); }
    int dialogTemplateId() const override { return templateId_; }
    std::uint32_t domainType() const override;
    const opf::meta_filter* metaFilter() const override { return nullptr; }
    shell::PropertyGroupMemory* expandedGroups() const override;
    void refreshBoundControls(std::uint32_t changedPropertyId) override;
    void relayoutSeeAlso() override { refreshBoundControls(0); }
    bool isInSeeAlso(const CPPPropVisHandler& handler) const override;
    // The handler of a bound control, null for none.
    CPPPropVisHandler* handlerOf(int controlId) const;
    CPPPropVisHandler& rootHandler() { return root_; }

    // The categories' expand state of this page's template, as remembered.
    void restoreExpandState();
    void saveExpandState() const;

    // --- the sections made while the page runs (page_sections.cpp) ---------------------
    // Below the template's controls of a bound page: "User-Defined
    // Properties" (first page only), one row per user-defined property of
    // the type, and "See Also", groups of links to related objects. Built
    // with the controls and again for every new selection; rows that still
    // apply are kept with their windows.
    void buildSeeAlso();
    // The See Also category (control 1842), made on first use.
    CPPPropVisHandler* seeAlsoCategory();
    CPPPropVisHandler* seeAlso() const { return seeAlso_; }
    CPPPropVisHandler* childrenGroup() const { return childrenGroup_; }
    // Whether the page is the sheet's first.
    bool isFirstPage() const;

    // Builders for the See Also hooks. A position is an index into See
    // Also's rows (or a group's); each builder reuses the row at the
    // position when it is the row it would make, else replaces the rows
    // from there on, and moves the position past what it placed.
    CPPPropVisHandler* seeAlsoEntry(std::size_t& position, std::size_t& groupPosition, const QString& label,
                                    bool expanded);
    // Null when an existing row was kept.
    CPPPropVisHandler_Custom* seeAlsoObjectLink(opf::object* object, CPPPropVisHandler& group,
                                                std::size_t& groupPosition, bool fullPath, const QString& label);
    // Links to the first ten objects; the group's rows after them go.
    void addSeeAlsoLinks(const selection& objects, CPPPropVisHandler& group, std::size_t& groupPosition,
                         bool fullPath);
    // A collapsed group of links to the objects in full-path order; without
    // objects the group goes.
    void addSeeAlsoGroup(const QString& label, std::size_t& position, selection objects);
    // A collapsed group that starts with a link creating an object of `type`
    // under the first object's owner (the callback then runs on it), followed
    // by links to the objects in the order given.
    void addSeeAlsoCreateGroup(const QString& label, std::size_t& position, std::uint32_t type,
                               std::function<bool(opf::object*, CnubixHyperlink&)> callback,
                               const QString& createText, const selection& objects);
    // The group "<type> Display Options" of the active diagram (none without
    // one): "Display" opens the diagram's perspective at the first object's
    // type (not for relations), "Default Font and Color" the theme's
    // template of the type, "Diagram Display Options" (when asked) the
    // diagram's options, then the first object's default graphics template
    // row (display_links.cpp). Type 0: the first object's.
    void addDisplayLinks(std::size_t& position, std::uint32_t metaType, bool withDiagramOptions);
    // For a table or a view (not a template): "Child <Tables>" and "Parent
    // <Tables>" (the plural of the type's name for the database), "Child
    // Relations" and "Parent Relations". The page then follows relations
    // coming and going at either end of the first object.
    void addTableRelationGroups(std::size_t& position);
    // The "Children" group: a row per child type, each with "(Create)";
    // the singleton property holders and Default get none.
    void addChildrenGroup(std::size_t& position, const std::vector<const opf::meta_object*>& types);
    // Builds See Also again once control is back in the event loop: the
    // change running now may not have made its relation whole yet.
    void rebuildSeeAlsoSoon();

signals:
    // The objects the page edits changed their names: the editor bar's path follows.
    void pathChanged();

protected:
    virtual std::span<const widgets::FormControl> formTemplate() const = 0;
    // Connects the controls to their properties; the base serves the
    // common controls (Generate, name).
    virtual void bindControls();
    // Whether the binding engine binds the control of a bound page; a page
    // that applies one of its controls itself answers false for it.
    virtual bool bindsThroughEngine(int /*controlId*/) const { return true; }
    // Applies the control's value to the objects; false when refused.
    virtual bool applyControl(int controlId);
    // Whether a change of the property concerns this page's controls.
    virtual bool showsProperty(std::uint32_t propertyId) const;
    // The property the control edits, 0 for none: what its tooltip explains.
    virtual std::uint32_t propertyOfControl(int controlId) const;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The sections' hooks, in the order the sections are built.
    virtual void addUserDefinedProperties();
    virtual void addSeeAlsoBeforeChildren(std::size_t& /*position*/) {}
    // Whether See Also lists the object's children with "(Create)" links.
    virtual bool wantsChildrenLinks() const { return false; }
    virtual void addChildrenLinks(std::size_t& position);
    virtual void addSeeAlsoBeforeLinks(std::size_t& /*position*/) {}
    virtual void addUserDefinedLinks(std::size_t& position);
    virtual void addExtraSeeAlso(std::size_t& /*position*/) {}
    // The path of types the display links' "Display" opens the perspective
    // at (ownerMetaTypeList): the first object's owners and its own type.
    virtual void collectDisplayPath() const;

public:
    // The HTML tooltip of the control, as the settings ask for it; empty
    // when none applies (the control's own tooltip then shows).
    QString tooltipOf(int controlId);

private:
    CPPPropVisHandler* bindControl(int controlId, CPPPropVisHandler* parent);
    void watchEdits(QWidget* control, int controlId);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyAfterEdit(int controlId);
    // A category of a section, made where the template has none.
    CPPPropVisHandler* addSectionCategory(int opener, const QString& caption, int before);
    // Removes See Also when it holds fewer than two rows.
    void dropEmptySeeAlso();

    CnubixPropSheet* sheet_;
    int templateId_;
    QString caption_;
    selection objects_;
    std::unique_ptr<widgets::DialogForm> form_;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    bool refreshing_ = false;
    bool editing_ = false;
    // Set while a control handles the focus-out the page let it have first.
    bool deliveringFocusOut_ = false;
    bool beingRemoved_ = false;
    int tabImage_ = -1;
    bool removalQueued_ = false;
    mutable std::int64_t dbmsType_ = -1;
    // The handler tree of the bound controls (pages that use the engine).
    CPPPropVisHandler root_;
    std::map<int, CPPPropVisHandler*> handlerByControl_;
    // The sections below the template's controls, and their windows by id.
    QWidget* sections_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    std::map<int, QWidget*> runtimeControls_;
    CPPPropVisHandler* seeAlso_ = nullptr;
    CPPPropVisHandler* childrenGroup_ = nullptr;
    // See Also lists the first object's relations; a rebuild is queued.
    bool listsRelations_ = false;
    // The relations the first object owns, observed so that a new parent
    // table of one of them reaches the parent groups.
    std::vector<opf::object*> ownedRelations_;
    void observeOwnedRelations(const selection& relations);
    bool seeAlsoQueued_ = false;
    // The id of the next window a user-defined property row makes.
    int nextRuntimeId_ = 2273;
};

}  // namespace qm::pages
