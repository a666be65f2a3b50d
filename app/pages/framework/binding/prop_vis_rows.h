#pragma once
// Rows a page makes while it runs, beside the controls of its template: the
// See Also section's groups, child-type rows and object links, and one row
// per user-defined property. Each row is a handler of the page's handler
// tree, so it refreshes, hides and remembers its expand state as the
// template's controls do; its windows are made by the row and go with it.
// A row's windows sit in its parent's row area: the body of the category it
// is under, or the child area below the row it belongs to.

#include <QString>
#include <cstdint>
#include <functional>

#include "prop_vis.h"
#include "prop_vis_handler.h"

class QComboBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace opf {
class meta_object;
class meta_property;
class object;
}  // namespace opf

namespace qm::pages {

class CnubixHyperlink;

// The descriptor of a run-time row: no property and no control of the
// template; the row shows and hides its own windows.
class CPPPropVis_Custom : public CPPPropVis {
public:
    CPPPropVis_Custom() : CPPPropVis(0, -1) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
};

// A row of up to an expand button, an icon, a label or a link naming a child
// type with its action link, and a link naming one object; with a button,
// its child rows sit below it and show while it is expanded.
class CPPPropVisHandler_Custom : public CPPPropVisHandler {
public:
    CPPPropVisHandler_Custom(CPPPropVisHandler* parent, PropVisPage& page, int indent);
    ~CPPPropVisHandler_Custom() override;

    void refresh(PropVisRefreshContext& context) override;
    void setObjects(const nbx::selection& objects) override;
    void hide() override;
    QWidget* window() const override;
    bool hasText(const QString& text) const override;
    QString name() const override;
    void saveExpandState(int dialogTemplateId) override;

    // Whether the action link creates and shows this text.
    bool hasActionText(const QString& text) const;
    // The object the row's object link points at, or null.
    opf::object* linkedObject() const;

    QWidget* rowWidget() const { return row_; }
    QToolButton* button() const { return button_; }
    QLabel* icon() const { return icon_; }
    QLabel* label() const { return label_; }
    CnubixHyperlink* nameLink() const { return nameLink_; }
    CnubixHyperlink* actionLink() const { return actionLink_; }
    CnubixHyperlink* objectLink() const { return objectLink_; }
    std::uint32_t childType() const { return childType_; }
    int indent() const { return indent_; }
    // The area of the rows under this one.
    QVBoxLayout* childLayout() const { return childLayout_; }

    // An expandable row: the button's state, shown and followed.
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // A row without children to show gets a button that cannot open.
    void setExpandable(bool expandable);

    // The windows of the row; made by the row builders below.
    void addButton(bool expanded);
    void addIcon(const QIcon& image);
    void addLabel(const QString& text);
    CnubixHyperlink* addNameLink(const QString& text);
    CnubixHyperlink* addActionLink(const QString& text);
    // A link to the object showing `text`, or without text its name (its
    // full path with `fullPath`), which follows a rename at each refresh.
    CnubixHyperlink* addObjectLink(opf::object* object, const QString& text, bool fullPath);
    void setChildType(std::uint32_t type) { childType_ = type; }
    // A create link's owner follows the first object's owner.
    bool isCreateLinkRow() const { return createLinkRow_; }
    void setCreateLinkRow() { createLinkRow_ = true; }

protected:
    virtual void onExpand();
    virtual void onCollapse();
    // The page lays its See Also section out again after a row opened or closed.
    void relayout();

private:
    void buttonToggled(bool expanded);

    QWidget* row_ = nullptr;
    QHBoxLayout* line_ = nullptr;
    QWidget* children_ = nullptr;
    QVBoxLayout* childLayout_ = nullptr;
    QToolButton* button_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
    CnubixHyperlink* nameLink_ = nullptr;
    CnubixHyperlink* actionLink_ = nullptr;
    CnubixHyperlink* objectLink_ = nullptr;
    std::uint32_t childType_ = 0;
    int indent_ = 0;
    bool expandable_ = true;
    bool expanded_ = false;
    bool wasExpanded_ = false;
    bool firstRefresh_ = true;
    bool restoring_ = false;
    bool createLinkRow_ = false;
    bool objectLinkNamed_ = false;  // the object link shows the object's name or path
    bool objectLinkFullPath_ = false;
};

// A row of a child type: opening it the first time lists the first
// object's children of the type, each as an object link.
class CPPPropVisHandler_CustomCategory : public CPPPropVisHandler_Custom {
public:
    using CPPPropVisHandler_Custom::CPPPropVisHandler_Custom;
    void setObjects(const nbx::selection& objects) override;
    bool childrenBuilt() const { return childrenBuilt_; }

protected:
    void onExpand() override;

private:
    bool childrenBuilt_ = false;
};

// A group's caption with a folder that shows open while the group is.
class CPPPropVisHandler_CustomCategoryLabel : public CPPPropVisHandler_Custom {
public:
    using CPPPropVisHandler_Custom::CPPPropVisHandler_Custom;
    void showFolder();

protected:
    void onExpand() override;
    void onCollapse() override;
};

// The row builders: each makes the row as the last child of `parent` and
// returns it.
CPPPropVisHandler_CustomCategoryLabel* addCustomCategoryLabel(CPPPropVisHandler& parent, const QString& caption,
                                                              int indent, bool expanded);
// A child type's row: its plural name links to the first object's children
// of the type (children mode); with `withCreate` a "(Create)" link makes one.
CPPPropVisHandler_CustomCategory* addCustomCategory(CPPPropVisHandler& parent, const opf::meta_object& childType,
                                                    int indent, bool expanded, bool withCreate);
// A link that creates an object of `type` under `owner` (then the first
// object's owner on each selection), the callback run on the new object.
CPPPropVisHandler_Custom* addCreateLink(CPPPropVisHandler& parent, opf::object* owner, std::uint32_t type,
                                        std::function<bool(opf::object*, CnubixHyperlink&)> callback,
                                        const QString& text);
// A link to the object showing `text`, or without text its full path
// (`fullPath`) or its name.
CPPPropVisHandler_Custom* addObjectLink(CPPPropVisHandler& parent, opf::object* object, int indent, bool fullPath,
                                        const QString& text);

// --- user-defined properties ------------------------------------------------------------

// The text a user-defined property row shows: the objects' common value,
// "<multiple>" where they differ, the property's default when empty.
class CPPPropVis_UDP : public CPPPropVis {
public:
    explicit CPPPropVis_UDP(std::uint32_t propertyId) : CPPPropVis(propertyId, -1) {}
    void refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) override;
    void hide(CPPPropVisHandler& handler) override;
};

// One user-defined property: its name as caption and a drop-down of its
// choices (two or more), a multi-line text ("Multiline Property"), or a
// line. An edit applies to every edited object when the field is left.
class CPPPropVisHandler_UDP : public CPPPropVisHandler {
public:
    // The first window takes `firstControlId`, the next one more.
    CPPPropVisHandler_UDP(CPPPropVisHandler* parent, PropVisPage& page, const opf::meta_property& property,
                          int firstControlId);
    ~CPPPropVisHandler_UDP() override;

    QWidget* window() const override;
    QString name() const override;

    QLabel* caption() const { return caption_; }
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* textEdit() const { return text_; }
    QComboBox* combo() const { return combo_; }
    bool isMultiLine() const { return text_ != nullptr; }
    // Shows the text in whichever value control the row has.
    void showText(const QString& text);
    // Applies the value control's text to every edited object.
    bool applyText();
    // The number of control ids the row took.
    int controlCount() const { return text_ != nullptr || line_ != nullptr || combo_ != nullptr ? 2 : 1; }

private:
    QString valueText() const;

    QString propertyName_;
    QWidget* row_ = nullptr;
    QLabel* caption_ = nullptr;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QComboBox* combo_ = nullptr;
};

// The area where rows under `parent` place their windows: the body of a
// category or the child area of a row; null for any other handler.
QVBoxLayout* rowLayoutOf(CPPPropVisHandler& parent);

}  // namespace qm::pages
