#include "prop_sheet.h"

#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>
#include <QPointer>
#include <QTabBar>

#include "images/icon_set.h"
#include "nbx/drawables.h"
#include "opf/object.h"
#include "page_factory.h"
#include "page_ids.h"
#include "prop_page.h"
#include "small_pages.h"

namespace qm::pages {
namespace {

std::map<std::string, PageMaker>& makers() {
    static std::map<std::string, PageMaker> table;
    return table;
}

selection withoutDrawables(const selection& objects) {
    selection out;
    for (opf::object* o : objects)
        if (o != nullptr && !nbx::diagrams::NBXDrawableTypes::isDrawable(o)) out.push_back(o);
    return out;
}

// The one type of all objects, 0 when mixed or empty.
std::uint32_t commonType(const selection& objects) {
    if (objects.empty()) return 0;
    const std::uint32_t type = objects.front()->type();
    for (const opf::object* o : objects)
        if (o->type() != type) return 0;
    return type;
}

// The SQL text properties: a page code naming one shows the SQL page.
bool isSqlStringProperty(std::uint32_t id) {
    static constexpr std::uint32_t ids[] = {242, 295, 299, 320, 321, 372, 373, 374, 380, 393, 394, 395,
                                            403, 494, 495, 574, 656, 787, 788, 789, 825, 834, 868};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The page a page code asks for; 0 for none.
int pageForCode(std::uint32_t code) {
    if (isSqlStringProperty(code) || code == 427 || code == 428 || code == property::condition) return dialog::sql;
    if (code == property::note || code == 651) return dialog::note;
    if (code == property::definition || code == 652) return dialog::richText;
    if (code == property::comment) return dialog::comment;
    return 0;
}

// Two drawables or graphics templates shown on the same Graphics page: the
// pages stay, with their tab and expanded sections.
bool sameGraphicsPage(const selection& objects, const selection& oldObjects) {
    if (objects.size() != 1 || oldObjects.size() != 1) return false;
    const opf::object* now = objects.front();
    const opf::object* before = oldObjects.front();
    if (now == nullptr || before == nullptr) return false;
    using nbx::diagrams::NBXDrawableDomainTypes;
    using nbx::diagrams::NBXDrawableTypes;
    if (!NBXDrawableDomainTypes::isDrawableDomain(now, false) || !NBXDrawableDomainTypes::isDrawableDomain(before, false))
        return false;
    return NBXDrawableTypes::isDrawable(now) == NBXDrawableTypes::isDrawable(before) &&
           graphicsDialogFor(now->type()) == graphicsDialogFor(before->type());
}

}  // namespace

void registerPageClass(const std::string& pageClass, PageMaker maker) {
    if (maker)
        makers()[pageClass] = std::move(maker);
    else
        makers().erase(pageClass);
}

bool isPageClassRegistered(const std::string& pageClass) { return makers().count(pageClass) != 0; }

std::map<std::uint32_t, int>& lastPageByType() {
    static std::map<std::uint32_t, int> pages;
    return pages;
}

CnubixPropSheet::CnubixPropSheet(QWidget* parent) : QTabWidget(parent) {
    setObjectName("propertySheet");
    setDocumentMode(true);
    setUsesScrollButtons(true);
    // The empty page the sheet holds until it has pages of objects.
    placeholder_ = new CnubixTempPropPage;
    addTab(placeholder_, QString());
    setEnabled(false);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { showTab(index); });
}

CnubixPropSheet::~CnubixPropSheet() { removePages(true); }

std::vector<CnubixPropPage*> CnubixPropSheet::pages() const {
    std::vector<CnubixPropPage*> out;
    for (int i = 0; i < count(); ++i)
        if (auto* page = qobject_cast<CnubixPropPage*>(widget(i))) out.push_back(page);
    return out;
}

CnubixPropPage* CnubixPropSheet::activePage() const { return qobject_cast<CnubixPropPage*>(currentWidget()); }

bool CnubixPropSheet::activatePage(int dialogId) {
    for (CnubixPropPage* page : pages())
        if (page->dialogId() == dialogId) {
            setCurrentWidget(page);
            return true;
        }
    return false;
}

bool CnubixPropSheet::activatePageFor(std::uint32_t pageCode) {
    const int target = pageForCode(pageCode);
    if (target == 0 || !activatePage(target)) return false;
    showTab(currentIndex());
    return true;
}

bool CnubixPropSheet::activatePageOfClass(const std::string& pageClass) {
    const QString wanted = QString::fromStdString(pageClass);
    for (CnubixPropPage* page : pages())
        if (page->property("pageClass").toString() == wanted) {
            setCurrentWidget(page);
            showTab(currentIndex());
            return true;
        }
    return false;
}

void CnubixPropSheet::showTab(int index) {
    // A page builds its controls when it is first shown.
    if (auto* page = qobject_cast<CnubixPropPage*>(widget(index)); page != nullptr && !page->isBeingRemoved()) {
        page->initialize();
        page->enableControls();
    }
}

void CnubixPropSheet::removePage(CnubixPropPage* page) {
    const int index = indexOf(page);
    if (index < 0) return;
    if (page == childrenPage_) childrenPage_ = nullptr;
    removeTab(index);
    page->setParent(nullptr);
    page->hide();
    if (count() == 0) setEnabled(false);
}

void CnubixPropSheet::removeAllPages() { removePages(false); }

void CnubixPropSheet::showSelectSqlPage(bool shown, const selection& objects) {
    static const PageSpec kSelectSql{"CnubixSQLTextPP", dialog::textPage, "Select SQL", property::selectSql};
    CnubixPropPage* present = nullptr;
    for (int i = 0; i < count(); ++i)
        if (auto* page = qobject_cast<CnubixPropPage*>(widget(i));
            page != nullptr && !page->isBeingRemoved() && page->dialogId() == kSelectSql.dialogId &&
            tabText(i) == kSelectSql.caption)
            present = page;
    if (shown == (present != nullptr)) return;
    if (!shown) {
        plan_.erase(std::remove(plan_.begin(), plan_.end(), kSelectSql), plan_.end());
        present->setBeingRemoved();
        present->clearObjects();
        removePage(present);
        present->deleteLater();
        return;
    }
    const auto maker = makers().find(kSelectSql.pageClass);
    if (maker == makers().end() || objects.empty()) return;
    plan_.push_back(kSelectSql);
    const QSignalBlocker quiet(this);  // the shown page stays the shown one
    addPage(maker->second(this, kSelectSql), kSelectSql, objects);
}

void CnubixPropSheet::removePages(bool now) {
    const std::vector<CnubixPropPage*> all = pages();
    for (CnubixPropPage* page : all) page->setBeingRemoved();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Recorded now: the next pages of the template are made before this one goes.
        if ((*it)->isInitialized()) (*it)->saveExpandState();
        (*it)->clearObjects();
        removePage(*it);
        // A selection change may come from inside a page's own change
        // message or signal: the page goes once that has returned.
        if (now)
            delete *it;
        else
            (*it)->deleteLater();
    }
    childrenPage_ = nullptr;
}

void CnubixPropSheet::addPage(CnubixPropPage* page, const PageSpec& spec, const selection& objects) {
    if (page == nullptr) return;
    page->setObjects(objects);
    page->setProperty("pageClass", QString::fromStdString(spec.pageClass));
    page->prepareTab();
    connect(page, &CnubixPropPage::pathChanged, this, &CnubixPropSheet::pathChanged);
    const int index = addTab(page, spec.caption.isEmpty() ? page->caption() : spec.caption);
    if (page->tabImage() != -1) setTabIcon(index, shell::TypeImage(page->tabImage()));
}

void CnubixPropSheet::buildPages(const selection& objects, bool childrenMode, std::uint32_t childType) {
    if (placeholder_ != nullptr) {
        removeTab(indexOf(placeholder_));
        delete placeholder_;
        placeholder_ = nullptr;
    }
    plan_ = planPages(objects, childrenMode, childType);
    const QSignalBlocker quiet(this);  // no page is shown while the sheet fills
    for (const PageSpec& spec : plan_) {
        const auto maker = makers().find(spec.pageClass);
        if (maker == makers().end()) continue;  // a page class not built into the program
        CnubixPropPage* page = maker->second(this, spec);
        addPage(page, spec, objects);
        if (childrenMode && spec.dialogId == dialog::children) childrenPage_ = page;
    }
}

void CnubixPropSheet::setSelection(const selection& objects, const selection& oldObjects, bool oldChildrenMode,
                                   bool activateRemembered, bool childrenMode, std::uint32_t childType,
                                   std::uint32_t pageCode) {
    const QPointer<QWidget> focus(QApplication::focusWidget());
    for (CnubixPropPage* page : pages()) page->selectionChanging(oldObjects);
    childrenMode_ = childrenMode;
    childType_ = childrenMode ? childType : 0;

    const selection newPlain = withoutDrawables(objects);
    const selection oldPlain = withoutDrawables(oldObjects);
    const std::uint32_t newType = commonType(newPlain);
    const bool sameType = newType != 0 && newType == commonType(oldPlain) && newPlain.size() == 1 && oldPlain.size() == 1;
    const bool keep = !childrenMode && !oldChildrenMode && !pages().empty() &&
                      (sameType || sameGraphicsPage(objects, oldObjects));
    if (keep) {
        for (CnubixPropPage* page : pages()) {
            page->clearObjects();
            page->setObjects(objects);
            if (page->isInitialized()) {
                page->rebind();
                page->refresh(0);
            }
        }
        // The same object again, asked for on one of its pages.
        if (activateRemembered) (void)activatePageFor(pageCode);
        if (!focus.isNull()) focus->setFocus();
        return;
    }

    if (CnubixPropPage* active = activePage();
        active != nullptr && !oldObjects.empty() && !oldChildrenMode && oldObjects.front() != nullptr)
        lastPageByType()[oldObjects.front()->type()] = active->dialogId();
    removeAllPages();
    buildPages(objects, childrenMode, childType);
    if (!focus.isNull()) focus->setFocus();
    if (pages().empty()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    int target = 0;
    if (activateRemembered && !objects.empty() && objects.front() != nullptr) {
        target = pageForCode(pageCode);
        if (target == 0) {
            const auto found = lastPageByType().find(objects.front()->type());
            if (found != lastPageByType().end()) target = found->second;
        }
    }
    if (target == 0 || !activatePage(target)) setCurrentIndex(0);
    showTab(currentIndex());
    if (!focus.isNull()) focus->setFocus();
}

}  // namespace qm::pages
