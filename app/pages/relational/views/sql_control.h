#pragma once
// The SQL editor and preview of one string property of a page's first
// object, for the pages that embed it (a check constraint's condition, SQL
// texts): a tool bar and a CnubixSQLEdit, in one of two modes, the template
// text for editing ("VBscript"), or the read-only preview of the SQL that
// the template generates with the model's forward-engineering option set.
//
//   CnubixSQLControl control(page, searchCondition);
//   control.createWindows(*layout);          // from the page's set-up
//   control.setMode(CnubixSQLControl::Mode::preview);
//   control.applyEditedText();                // when the editor loses the focus

#include <QObject>
#include <cstdint>

class QBoxLayout;
class QToolBar;

namespace qm::widgets {
class CnubixSQLEdit;
}

namespace qm::pages {

class CnubixPropPage;

class CnubixSQLControl : public QObject {
    Q_OBJECT
public:
    enum class Mode { templateText, preview };

    CnubixSQLControl(CnubixPropPage& page, std::uint32_t propertyId);

    // Puts the tool bar and the editor into the layout; until then the
    // control has no windows and a mode change is not kept.
    void createWindows(QBoxLayout& layout);
    bool hasWindows() const { return editor_ != nullptr; }

    // The property's change (0: any): the current mode is shown again.
    void refresh(std::uint32_t propertyId);
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // Shows and enables the editor and the tool bar, or hides and disables them.
    void enable(bool on);
    // Stores a modified template text as the first object's property in
    // one transaction ("Change " and the property's name); an empty text
    // changes nothing. False when the model refused it.
    bool applyEditedText();

    widgets::CnubixSQLEdit* editor() const { return editor_; }
    QToolBar* toolbar() const { return toolbar_; }

private:
    CnubixPropPage& page_;
    std::uint32_t propertyId_;
    Mode mode_ = Mode::templateText;
    QToolBar* toolbar_ = nullptr;
    widgets::CnubixSQLEdit* editor_ = nullptr;
};

}  // namespace qm::pages
