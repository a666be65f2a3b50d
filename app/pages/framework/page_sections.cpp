// The sections a bound page builds below its template's controls while it
// runs: "User-Defined Properties" and "See Also" with its "Children" and
// "User-Defined Links" groups and the groups the pages add themselves.

#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "create_prop_vis.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/table_relations.h"
#include "nbx/templates.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"
#include "prop_page.h"
#include "prop_sheet.h"
#include "prop_vis_categories.h"
#include "prop_vis_rows.h"
#include "widgets/dialog_form.h"

namespace qm::pages {
namespace {

constexpr int udpOpener = 1840;
constexpr int udpCloser = 1841;
constexpr int seeAlsoOpener = 1842;
constexpr int seeAlsoCloser = 1843;
constexpr std::uint32_t sortUdpsAlphabetically = 1382;
constexpr std::uint32_t onlyUdpsWithAValue = 1383;
constexpr std::size_t mostLinks = 10;
constexpr const char* childrenLabel = "Children";
constexpr const char* userDefinedLinksLabel = "User-Defined Links";

// The templates whose pages list children: the table, materialized-view
// and column templates; every object that is no template.
bool listsChildren(const opf::object* o) {
    namespace type = nbx::meta_type;
    if (!nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(o)) return true;
    const std::uint32_t t = o->type();
    return t == type::table_template || t == type::materialized_view_template || t == type::column_template;
}

// Types that get no row of their own among the children: the singleton
// property holders and Default.
bool childTypeHasNoRow(const opf::meta_object& type) {
    namespace ids = nbx::meta_type;
    return type.id() == ids::default_type || type.id() == ids::singleton_property_holder ||
           type.inherits_from(ids::singleton_property_holder, true);
}

bool isEndMarker(const CPPPropVisHandler& row) { return dynamic_cast<const CPPPropVisHandler_CategoryEnd*>(&row); }

CPPPropVisHandler* rowAt(CPPPropVisHandler& parent, std::size_t position) {
    return position < parent.children().size() ? parent.children()[position].get() : nullptr;
}

}  // namespace

bool CnubixPropPage::isInSeeAlso(const CPPPropVisHandler& handler) const {
    for (const CPPPropVisHandler* at = &handler; at != nullptr; at = at->parent())
        if (at == seeAlso_) return true;
    return false;
}

bool CnubixPropPage::isFirstPage() const { return sheet_ == nullptr || sheet_->indexOf(this) == 0; }

CPPPropVisHandler* CnubixPropPage::addSectionCategory(int opener, const QString& caption, int before) {
    auto* category = new widgets::FormCategory(opener, caption, sections_);
    category->setProperty("controlId", opener);
    category->setObjectName(QString("control%1").arg(opener));
    sectionsLayout_->insertWidget(before < 0 ? sectionsLayout_->count() : before, category);
    runtimeControls_[opener] = category;
    runtimeControls_[opener + 1] = category->body();
    CPPPropVisHandler* made = bindControl(opener, &root_);
    if (made == nullptr) {
        runtimeControls_.erase(opener);
        runtimeControls_.erase(opener + 1);
        delete category;
    }
    return made;
}

CPPPropVisHandler* CnubixPropPage::seeAlsoCategory() {
    if (seeAlso_ == nullptr && sections_ != nullptr) seeAlso_ = addSectionCategory(seeAlsoOpener, "See Also", -1);
    return seeAlso_;
}

void CnubixPropPage::dropEmptySeeAlso() {
    if (seeAlso_ == nullptr || seeAlso_->children().size() >= 2) return;
    QWidget* window = runtimeControls_[seeAlsoOpener];
    handlerByControl_.erase(seeAlsoOpener);
    handlerByControl_.erase(seeAlsoCloser);
    if (root_.findByControlId(seeAlsoOpener) == seeAlso_) root_.removeChild(seeAlso_);
    seeAlso_ = nullptr;
    childrenGroup_ = nullptr;
    runtimeControls_.erase(seeAlsoOpener);
    runtimeControls_.erase(seeAlsoCloser);
    if (window != nullptr) {
        window->hide();
        window->deleteLater();
    }
}

void CnubixPropPage::buildSeeAlso() {
    if (!buildsSections() || sections_ == nullptr) return;
    if (objects_.empty()) {
        // Nothing to show: the sections go with everything else.
        root_.deleteChildren();
        handlerByControl_.clear();
        for (auto& [id, window] : runtimeControls_)
            if (widgets::opensCategory(id)) window->deleteLater();
        runtimeControls_.clear();
        seeAlso_ = nullptr;
        childrenGroup_ = nullptr;
        return;
    }
    std::size_t position = 0;
    if (isFirstPage()) addUserDefinedProperties();
    addSeeAlsoBeforeChildren(position);
    if (listsChildren(firstObject())) {
        if (wantsChildrenLinks()) {
            addChildrenLinks(position);
        } else if (childrenGroup_ != nullptr && seeAlso_ != nullptr) {
            seeAlso_->removeChild(childrenGroup_);
            childrenGroup_ = nullptr;
            dropEmptySeeAlso();
            position = 0;
        }
    }
    addSeeAlsoBeforeLinks(position);
    addUserDefinedLinks(position);
    addExtraSeeAlso(position);
    if (seeAlso_ != nullptr && position < seeAlso_->children().size()) seeAlso_->eraseChildrenFrom(position);
    if (seeAlso_ != nullptr && !seeAlso_->children().empty() && !isEndMarker(*seeAlso_->children().back()))
        bindControl(seeAlsoCloser, seeAlso_);
    if (seeAlso_ != nullptr && seeAlso_->children().empty()) dropEmptySeeAlso();
    if (seeAlso_ != nullptr) seeAlso_->setObjects(objects_);
}

CPPPropVisHandler* CnubixPropPage::seeAlsoEntry(std::size_t& position, std::size_t& groupPosition,
                                                const QString& label, bool expanded) {
    groupPosition = 0;
    if (seeAlso_ != nullptr) {
        CPPPropVisHandler* row = rowAt(*seeAlso_, position);
        if (row != nullptr && row->name() == label && !isEndMarker(*row)) {
            ++position;
            return row;
        }
    }
    CPPPropVisHandler* category = seeAlsoCategory();
    if (category == nullptr) return nullptr;
    category->eraseChildrenFrom(position);
    CPPPropVisHandler* group = addCustomCategoryLabel(*category, label, 1, expanded);
    position = category->children().size();
    return group;
}

CPPPropVisHandler_Custom* CnubixPropPage::seeAlsoObjectLink(opf::object* object, CPPPropVisHandler& group,
                                                            std::size_t& groupPosition, bool fullPath,
                                                            const QString& label) {
    auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(rowAt(group, groupPosition));
    CPPPropVisHandler_Custom* made = nullptr;
    if (row != nullptr && row->objectLink() != nullptr && row->linkedObject() == object) {
        row->deleteChildren();
    } else {
        group.eraseChildrenFrom(groupPosition);
        made = addObjectLink(group, object, 1, fullPath, label);
    }
    // The rows after it stay: the next link may be the one they hold.
    ++groupPosition;
    return made;
}

void CnubixPropPage::addSeeAlsoLinks(const selection& objects, CPPPropVisHandler& group, std::size_t& groupPosition,
                                     bool fullPath) {
    const std::size_t count = std::min(objects.size(), mostLinks);
    for (std::size_t i = 0; i < count; ++i) seeAlsoObjectLink(objects[i], group, groupPosition, fullPath, {});
    group.eraseChildrenFrom(groupPosition);
}

void CnubixPropPage::addSeeAlsoGroup(const QString& label, std::size_t& position, selection objects) {
    if (objects.empty()) {
        CPPPropVisHandler* row = seeAlso_ != nullptr ? rowAt(*seeAlso_, position) : nullptr;
        if (row != nullptr && row->name() == label) seeAlso_->eraseChildrenFrom(position);
        return;
    }
    std::size_t groupPosition = 0;
    CPPPropVisHandler* group = seeAlsoEntry(position, groupPosition, label, false);
    if (group == nullptr) return;
    const opf::obj_sort_full_path_name_no_case order;
    std::stable_sort(objects.begin(), objects.end(),
                     [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
    addSeeAlsoLinks(objects, *group, groupPosition, true);
}

void CnubixPropPage::addSeeAlsoCreateGroup(const QString& label, std::size_t& position, std::uint32_t type,
                                           std::function<bool(opf::object*, CnubixHyperlink&)> callback,
                                           const QString& createText, const selection& objects) {
    std::size_t groupPosition = 0;
    CPPPropVisHandler* group = seeAlsoEntry(position, groupPosition, label, false);
    if (group == nullptr) return;
    auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(rowAt(*group, groupPosition));
    if (row == nullptr || !row->isCreateLinkRow() || !row->hasActionText(createText)) {
        group->eraseChildrenFrom(groupPosition);
        opf::object* first = firstObject();
        addCreateLink(*group, first != nullptr ? first->owner() : nullptr, type, std::move(callback), createText);
    }
    ++groupPosition;
    for (opf::object* o : objects) seeAlsoObjectLink(o, *group, groupPosition, false, {});
    group->eraseChildrenFrom(groupPosition);
}

void CnubixPropPage::addTableRelationGroups(std::size_t& position) {
    using nbx::NBXTableRelations;
    opf::object* first = firstObject();
    listsRelations_ = true;
    if (!NBXTableRelations::isTableOrView(first)) {
        observeOwnedRelations({});
        return;
    }
    observeOwnedRelations(NBXTableRelations::parentRelations(first));
    std::string plural = nbx::NBXModel::metaNameObj(first->model(), first->type(), dbmsType());
    opf::pluralize_name(plural);
    const QString kinds = QString::fromStdString(plural);
    addSeeAlsoGroup("Child " + kinds, position, NBXTableRelations::childTables(first));
    addSeeAlsoGroup("Parent " + kinds, position, NBXTableRelations::parentTables(first));
    addSeeAlsoGroup("Child Relations", position, NBXTableRelations::childRelations(first));
    addSeeAlsoGroup("Parent Relations", position, NBXTableRelations::parentRelations(first));
}

void CnubixPropPage::rebuildSeeAlsoSoon() {
    if (seeAlsoQueued_) return;
    seeAlsoQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        seeAlsoQueued_ = false;
        if (objects_.empty() || isBeingRemoved() || !isInitialized()) return;
        buildSeeAlso();
        refreshBoundControls(0);
    });
}

void CnubixPropPage::addChildrenLinks(std::size_t& position) {
    opf::object* first = firstObject();
    std::vector<opf::meta_object*> types;
    nbx::NBXObject::displayChildMetatypes(first, types, nullptr);
    // A column template lists no check and no not-null constraints.
    if (first->type() == nbx::meta_type::column_template)
        std::erase_if(types, [](const opf::meta_object* type) {
            return type->id() == nbx::meta_type::column_check_constraint ||
                   type->id() == nbx::meta_type::not_null_constraint;
        });
    addChildrenGroup(position, {types.begin(), types.end()});
}

void CnubixPropPage::addChildrenGroup(std::size_t& position, const std::vector<const opf::meta_object*>& types) {
    CPPPropVisHandler* group = nullptr;
    std::size_t groupPosition = 0;
    for (const opf::meta_object* type : types) {
        if (type == nullptr || childTypeHasNoRow(*type)) continue;
        if (group == nullptr) {
            group = seeAlsoEntry(position, groupPosition, childrenLabel, true);
            if (group == nullptr) return;
            childrenGroup_ = group;
        }
        auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(rowAt(*group, groupPosition));
        if (row != nullptr && row->childType() == type->id()) {
            row->deleteChildren();
        } else {
            group->eraseChildrenFrom(groupPosition);
            addCustomCategory(*group, *type, 2, false, true);
        }
        ++groupPosition;
    }
    if (group != nullptr) group->eraseChildrenFrom(groupPosition);
}

void CnubixPropPage::addUserDefinedLinks(std::size_t& position) {
    std::vector<opf::object*> links;
    opf::children_by_type(firstObject(), links, nbx::meta_type::shortcut_link);
    if (links.empty()) {
        CPPPropVisHandler* row = seeAlso_ != nullptr ? rowAt(*seeAlso_, position) : nullptr;
        if (row != nullptr && row->name() == userDefinedLinksLabel) seeAlso_->eraseChildrenFrom(position);
        return;
    }
    std::size_t groupPosition = 0;
    CPPPropVisHandler* group = seeAlsoEntry(position, groupPosition, userDefinedLinksLabel, false);
    if (group == nullptr) return;
    // Every link object, not only the first ten.
    for (opf::object* link : links) {
        auto* row = dynamic_cast<CPPPropVisHandler_Custom*>(rowAt(*group, groupPosition));
        if (row != nullptr && row->objectLink() != nullptr && row->linkedObject() == link) {
            row->deleteChildren();
        } else {
            group->eraseChildrenFrom(groupPosition);
            addObjectLink(*group, link, 1, false, {});
        }
        ++groupPosition;
    }
    group->eraseChildrenFrom(groupPosition);
}

void CnubixPropPage::addUserDefinedProperties() {
    opf::object* first = firstObject();
    opf::model* model = first->model();
    const opf::object* root = model->as_object();
    const bool onlyWithAValue = nbx::NBXObject::boolProp(root, onlyUdpsWithAValue, false);
    CPPPropVisHandler* category = root_.findByControlId(udpOpener);
    if (category != nullptr && !onlyWithAValue && !category->children().empty()) return;  // its rows stay
    const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
    if (meta == nullptr) return;
    if (category == nullptr) {
        const auto& properties = meta->all_properties();
        if (std::none_of(properties.begin(), properties.end(),
                         [](const opf::meta_property* p) { return p->is_user_defined(); }))
            return;
        // Above See Also, when the page has it already.
        category = addSectionCategory(udpOpener, "User-Defined Properties", 0);
        if (category == nullptr) return;
    }
    category->deleteChildren();
    std::vector<opf::object*> definitions;
    opf::children_by_type(model->as_object(), definitions, opf::meta_type::user_defined_property);
    if (nbx::NBXObject::boolProp(root, sortUdpsAlphabetically, false)) {
        const opf::obj_sort_name_no_case order;
        std::stable_sort(definitions.begin(), definitions.end(),
                         [&order](const opf::object* a, const opf::object* b) { return order.do_it(a, b); });
    }
    const opf::framework& framework = opf::framework::instance();
    for (const opf::object* definition : definitions) {
        if (!framework.udp_applies_to_type(definition, first->type())) continue;
        const opf::meta_property* property = meta->property(framework.udp_id(definition));
        if (property == nullptr) continue;
        if (onlyWithAValue) {
            bool differ = false;
            if (nbx::NBXObjects::propertyAsString(objects_, property->id(), &differ).empty() && !differ) continue;
        }
        auto* row = new CPPPropVisHandler_UDP(category, *this, *property, nextRuntimeId_);
        nextRuntimeId_ += row->controlCount();
        if (row->lineEdit() != nullptr) row->lineEdit()->installEventFilter(this);
        if (row->textEdit() != nullptr) row->textEdit()->installEventFilter(this);
        if (row->combo() != nullptr) row->combo()->installEventFilter(this);
    }
    bindControl(udpCloser, category);
}

}  // namespace qm::pages
