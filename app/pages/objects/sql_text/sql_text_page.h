#pragma once
// A page that edits one string property holding SQL text (a routine's
// body, the declarations of a package, a user-defined view's SELECT) in an SQL
// editor with a tool bar of editing commands. One class serves every such
// property; the page factory names the property and the tab's caption. An
// XML schema collection's page also names the collection, its schema and
// whether it is generated, above its expression.

#include <QString>
#include <cstdint>
#include <map>

#include "framework/prop_page.h"

class QAction;
class QToolBar;

namespace qm::widgets {
class CnubixSQLEdit;
}

namespace qm::pages {

namespace sql_text_page {
inline constexpr int editor = 1138;
inline constexpr int toggleGutter = 32836;
inline constexpr int cut = 57635;
inline constexpr int copy = 57634;
inline constexpr int paste = 57637;
inline constexpr int find = 2133;
inline constexpr int replace = 2138;
inline constexpr int undo = 57643;
inline constexpr int redo = 57644;
// The template of an XML schema collection's page.
inline constexpr int xmlSchemaCollection = 1807;
}  // namespace sql_text_page

class CnubixSQLTextPP : public CnubixPropPage {
    Q_OBJECT
public:
    CnubixSQLTextPP(CnubixPropSheet* sheet, std::uint32_t propertyId, const QString& caption, int templateId = 235);

    bool accepts(const opf::object* o) const override;
    void refresh(std::uint32_t propertyId) override;
    void enableControls() override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    QWidget* control(int id) const override;
    // Every such page is one page to the sheet, whatever its template.
    int dialogId() const override { return 235; }

    std::uint32_t propertyId() const { return propertyId_; }
    widgets::CnubixSQLEdit* editor() const { return editor_; }
    // The tool bar button of the command, null for none.
    QAction* command(int commandId) const;
    // Stores a modified text as one undoable change; false when refused.
    bool applyText();

protected:
    std::span<const widgets::FormControl> formTemplate() const override;
    void bindControls() override;
    bool showsProperty(std::uint32_t propertyId) const override;

private:
    void showSQLText();
    void runCommand(int commandId);
    void updateCommands();

    std::uint32_t propertyId_;
    widgets::CnubixSQLEdit* editor_ = nullptr;
    QToolBar* bar_ = nullptr;
    std::map<int, QAction*> commands_;
    bool refreshQueued_ = false;
};

}  // namespace qm::pages
