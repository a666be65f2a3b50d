#pragma once
// The property sheet inside the property editor bar: for every selection it
// decides which pages to show (page_factory.h), makes them, hands them the
// selected objects and activates the right tab. A new selection of the same
// single type as the shown one keeps the pages and only re-points them, so
// that going from one table to another keeps the tab, the scroll position
// and the expanded categories.
//
// Children mode: a selection may instead name one owner and a type of its
// children (the columns of a table). The sheet then shows one page only,
// the children page, made by the maker registered for the class
// "CObjectChildrenPropsPP" from a plan entry whose ownerType and childType
// say what it lists (the page gets the selected objects as every page
// does). The editor bar reaches that page through childrenPage() to act on
// its current row. A children-mode selection never keeps the pages of the
// one before, nor is its page remembered as the type's last page.

#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "page_factory.h"

namespace qm::pages {

class CnubixPropPage;
class CnubixPropSheet;

// Makes the page of a class for the plan's entry; null when it cannot.
using PageMaker = std::function<CnubixPropPage*(CnubixPropSheet*, const PageSpec&)>;
// A family of pages registers its classes once, when the program starts;
// an empty maker takes the class out again.
void registerPageClass(const std::string& pageClass, PageMaker maker);
bool isPageClassRegistered(const std::string& pageClass);

// The identity of the page that was active when a selection of a type was
// left, by meta type, for the whole run.
std::map<std::uint32_t, int>& lastPageByType();

class CnubixPropSheet : public QTabWidget {
    Q_OBJECT
public:
    explicit CnubixPropSheet(QWidget* parent = nullptr);
    ~CnubixPropSheet() override;

    // A selection change: the objects now and before, and the modes of
    // both. With `activateRemembered`, the page the page code names (a
    // property id: an SQL text, the note, the definition, the comment), else
    // the page last used for the type, is shown.
    void setSelection(const selection& objects, const selection& oldObjects, bool oldChildrenMode,
                      bool activateRemembered, bool childrenMode, std::uint32_t childType, std::uint32_t pageCode);

    // The plan of the shown pages (pages of classes not registered are in
    // the plan but not among the pages).
    const std::vector<PageSpec>& plan() const { return plan_; }
    std::vector<CnubixPropPage*> pages() const;
    CnubixPropPage* activePage() const;
    // Shows the first page of that identity; false when there is none.
    bool activatePage(int dialogId);
    // Makes the page a property code asks for (the SQL page for a SQL text,
    // the note page for a note) active and shown; false when the code asks
    // for none or no page of the sheet is it.
    bool activatePageFor(std::uint32_t pageCode);
    // Makes the first page of the class active and shown; false when none is.
    bool activatePageOfClass(const std::string& pageClass);
    // The page of the children mode (null in object mode, or when no maker
    // for the children page is registered), and the mode's child type (0 in
    // object mode).
    CnubixPropPage* childrenPage() const { return childrenPage_; }
    bool isChildrenMode() const { return childrenMode_; }
    std::uint32_t childType() const { return childType_; }
    // Takes the page out of the sheet (it is deleted by whoever asked).
    void removePage(CnubixPropPage* page);
    void removeAllPages();
    // A view's "Select SQL" page exists exactly while the view is user
    // defined: its main page asks for it to be added (after the others) or
    // taken out as the view changes, the sheet's other pages staying. The
    // page is made for the objects given; nothing when it is already as
    // asked or its class is not built into the program.
    void showSelectSqlPage(bool shown, const selection& objects);

signals:
    // A page began or ended an edit of one of its controls.
    void editingChanged(bool editing);
    // The objects of a page changed names: the path shown must follow.
    void pathChanged();

private:
    void buildPages(const selection& objects, bool childrenMode, std::uint32_t childType);
    void addPage(CnubixPropPage* page, const PageSpec& spec, const selection& objects);
    void showTab(int index);
    void removePages(bool now);

    QWidget* placeholder_ = nullptr;
    std::vector<PageSpec> plan_;
    CnubixPropPage* childrenPage_ = nullptr;
    bool childrenMode_ = false;
    std::uint32_t childType_ = 0;
};

}  // namespace qm::pages
