#pragma once
// The framework's own small pages: the text pages of one property (the
// definition, the comment, the note), the Type Table page and the empty
// page the sheet holds until it has pages of objects.

#include <QWidget>
#include <cstdint>

#include "prop_page.h"

namespace qm::pages {

// A page with one text control bound to one string property of every
// edited object whose type has the property.
class CnubixTextPropertyPage : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixTextPropertyPage(CnubixPropSheet* sheet, int templateId, const QString& caption, std::uint32_t propertyId);

    std::uint32_t propertyId() const { return propertyId_; }
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    bool applyControl(int controlId) override;
    bool showsProperty(std::uint32_t propertyId) const override;
    std::uint32_t propertyOfControl(int controlId) const override;

private:
    std::uint32_t propertyId_;
};

// The definition's page (template 541, property 2).
class CPPRTFText : public CnubixTextPropertyPage {
    Q_OBJECT
public:
    CPPRTFText(CnubixPropSheet* sheet, std::uint32_t propertyId, const QString& caption, int templateId);
};

// The note (property 647) on the rich-text template, told apart from the
// other pages on that template by its identity 607.
class CPPNote : public CPPRTFText {
    Q_OBJECT
public:
    explicit CPPNote(CnubixPropSheet* sheet);
    int dialogId() const override;
};

// The comment (property 39) on the descriptive-text template 549.
class CPPComment : public CnubixTextPropertyPage {
    Q_OBJECT
public:
    explicit CPPComment(CnubixPropSheet* sheet);
};

// The page of a Type Table (meta type 302), and of nothing else.
class CPPTypeTable : public CnubixPropPage {
    Q_OBJECT
public:
    explicit CPPTypeTable(CnubixPropSheet* sheet);
    bool accepts(const opf::object* o) const override;
    bool usesPropVis() const override { return true; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    // See Also lists the type table's columns with "(Create)".
    bool wantsChildrenLinks() const override { return true; }
};

// The empty page (template 160): no caption, no controls.
class CnubixTempPropPage : public QWidget {
    Q_OBJECT
public:
    explicit CnubixTempPropPage(QWidget* parent = nullptr);
};

// Registers the classes above with the sheet's page factory.
void registerFrameworkPages();

}  // namespace qm::pages
