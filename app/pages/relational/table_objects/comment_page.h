#pragma once
// A page of one free-text property in a single multi-line edit, and its
// one form, the "Comment" page: the text generation writes as the database
// comment. The edit takes at most the longest comment the object's database
// allows (a longer stored comment is shown in full until it is edited); a
// text of white space only is not stored, the comment is deleted instead.
// Only one object's text is edited at a time. (Its own namespace: the page
// framework's plain text page of the comment bears the same class name.)

#include "framework/prop_page.h"

namespace qm::pages::comments {

class CnubixDescriptiveTextPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixDescriptiveTextPP(CnubixPropSheet* sheet, int templateId, const QString& caption, std::uint32_t propertyId);
    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void selectionChanging(const selection& outgoing) override;

    std::uint32_t propertyId() const { return propertyId_; }
    // The longest text the edit takes; 0 for no limit.
    int textLimit() const { return limit_; }

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    // Leaving the edit applies what was typed.
    bool applyControl(int controlId) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applyText();

    std::uint32_t propertyId_;
    int limit_ = 0;
    bool typed_ = false;
    QString lastText_;
};

class CPPComment : public CnubixDescriptiveTextPP {
    Q_OBJECT
public:
    explicit CPPComment(CnubixPropSheet* sheet);
};

// The text as the edit shows it: every line break one "\n", whether
// stored as CR LF or as a bare line feed.
QString commentShown(const std::string& stored);
// The text as it is stored: line breaks as CR LF.
std::string commentStored(const QString& shown);
// Whether the text holds a character that is not white space.
bool commentHasText(const QString& shown);

}  // namespace qm::pages::comments
