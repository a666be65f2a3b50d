#include "hyperlink.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_source_files.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "prop_vis_model_source.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t datatypeProperty = 236;

bool& clickFlag() {
    static bool inProgress = false;
    return inProgress;
}

std::function<void(int)>& pageActivator() {
    static std::function<void(int)> activator;
    return activator;
}

QString typeName(opf::model* model, std::uint32_t type) {
    return QString::fromStdString(nbx::NBXModel::metaNameObj(model, type, nbx::NBXModel::databaseType(model)));
}

// The cursor of a creating click: the arrow with a plus, as where a drop copies.
QCursor createCursor() { return QCursor(Qt::DragCopyCursor); }

// The first object's own values that a new template of `type` can hold and
// that the object can inherit, the datatype first, then by id.
bool copyToTemplate(opf::object* from, opf::object* made, std::vector<std::uint32_t>& copied) {
    opf::property_map own;
    from->local_properties(own);
    std::vector<std::pair<std::uint32_t, std::shared_ptr<opf::abstract_property>>> values(own.begin(), own.end());
    std::stable_partition(values.begin(), values.end(), [](const auto& v) { return v.first == datatypeProperty; });
    const opf::meta_object* target = nbx::NBXObject::metaObject(made);
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    // A value may become settable once another is set (a length after its
    // datatype): passes go on until one copies nothing.
    for (bool progress = true; progress && !values.empty();) {
        progress = false;
        for (auto it = values.begin(); it != values.end();) {
            const std::uint32_t id = it->first;
            if (!nbx::NBXObject::propertyIsResettable(from, id) ||
                !opf::property_can_be_inherited(from->type(), id, meta) || target == nullptr ||
                !target->has_property(id)) {
                ++it;
                continue;
            }
            if (!made->set_property(id, *it->second)) return false;
            copied.push_back(id);
            it = values.erase(it);
            progress = true;
        }
    }
    return true;
}

}  // namespace

bool hyperlinkClickInProgress() { return clickFlag(); }

void setLinkPageActivator(std::function<void(int)> activator) { pageActivator() = std::move(activator); }

CnubixHyperlink::CnubixHyperlink(widgets::HyperlinkLabel& label) : QObject(&label), label_(label) {
    label_.setActiveRule([this](Qt::KeyboardModifiers keys) {
        const bool creating = createOnClick || keys.testFlag(Qt::ControlModifier) || keys.testFlag(Qt::ShiftModifier);
        return targetObject() != nullptr || (creating && canCreate());
    });
    label_.setCreateCursor(createCursor(), [this](Qt::KeyboardModifiers keys) {
        return (createOnClick || keys.testFlag(Qt::ControlModifier)) && canCreate();
    });
    connect(&label_, &widgets::HyperlinkLabel::clicked, this, &CnubixHyperlink::follow);
}

CnubixHyperlink* CnubixHyperlink::make(const QString& text, QWidget* parent) {
    auto* label = new widgets::HyperlinkLabel(QString(), parent);
    // Rows made in code show objects' names: an "&" there is no mnemonic.
    label->setLinkText(text);
    return new CnubixHyperlink(*label);
}

CnubixHyperlink* CnubixHyperlink::attachTo(QWidget* control) {
    auto* label = qobject_cast<widgets::HyperlinkLabel*>(control);
    if (label == nullptr) return nullptr;
    if (auto* existing = label->findChild<CnubixHyperlink*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new CnubixHyperlink(*label);
}

void CnubixHyperlink::setTargetObject(opf::object* target) {
    target_ = target;
    targetModel_ = target != nullptr ? target->model() : nullptr;
    targetId_ = target != nullptr ? target->id() : 0;
    refreshTipText();
}

opf::object* CnubixHyperlink::targetObject() const {
    if (target_ == nullptr || targetModel_ == nullptr) return nullptr;
    const auto& open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), targetModel_) == open.end()) return nullptr;
    return targetModel_->find_object(targetId_) == target_ ? target_ : nullptr;
}

void CnubixHyperlink::refreshTipText() {
    label_.setToolTip(tipText());
    // A link that gained or lost its target is drawn as a link or as text.
    label_.refreshLook();
}

bool CnubixHyperlink::canCreate() {
    if (createOnClick) {
        if (createOwner == nullptr && !objects.empty()) createOwner = objects.front();
        return createOwner != nullptr;
    }
    if (createType == 0 || createOwner == nullptr || objects.empty()) return false;
    return std::all_of(objects.begin(), objects.end(), [this](const opf::object* o) {
        return inheritMode || propertyId == 0 || nbx::NBXObject::allowsPropToBeSet(o, propertyId);
    });
}

QString CnubixHyperlink::tipText() const {
    QStringList lines;
    // The model the link's objects live in (the application's current one).
    opf::object* target = targetObject();
    opf::model* current = target != nullptr         ? target->model()
                          : createOwner != nullptr ? createOwner->model()
                          : !objects.empty()       ? objects.front()->model()
                                                   : shell::nubixSingleton::instance().currentModel();
    if (target != nullptr) {
        if (childCategoryType != 0)
            lines << "Click to select the " + typeName(current, childCategoryType) + " Category Page";
        else
            lines << "Click to navigate to " + QString::fromStdString(nbx::NBXObject::metaName(target)) + " " +
                         QString::fromStdString(opf::object_full_path_name(target));
    }
    if (const_cast<CnubixHyperlink*>(this)->canCreate() && createType != 0) {
        const QString how = createOnClick && createOwner != nullptr
                                ? QString("Click to create")
                                : "Ctrl+click to create and " + QString(inheritMode ? "inherit from" : "attach");
        lines << how + " a new " + typeName(current, createType);
        if (inheritMode && objects.size() == 1)
            lines << "Shift+click to create and inherit from a new " + typeName(objects.front()->model(), createType) +
                         " based on " + QString::fromStdString(opf::object_full_path_name(objects.front()));
    }
    return lines.join('\n');
}

bool CnubixHyperlink::create(bool withShift) {
    opf::model* model = createOwner->model();
    const std::string typeText = typeName(model, createType).toStdString();
    opf::transaction_object transaction(model, (createOnClick ? "Create " : "Create And Attach ") + typeText);
    opf::object* made = opf::framework::instance().create_object(createType, createOwner);
    if (made == nullptr) return false;
    const QPointer<CnubixHyperlink> alive(this);
    if (createdCallback && !createdCallback(made, *this)) return false;
    if (alive.isNull()) return false;
    bool done = true;
    if (withShift && !objects.empty()) {
        // The template is made of the first object's own values; every
        // selected object inherits from it and lets go of the own values
        // the template now holds alike, while a value of its own that
        // differs stays and goes before the template's.
        opf::object* first = objects.front();
        std::vector<std::uint32_t> copied;
        done = copyToTemplate(first, made, copied);
        for (opf::object* o : objects) {
            if (!done) break;
            done = nbx::NBXObject::setInheritsFrom(o, made);
            for (std::uint32_t id : copied) {
                if (!done) break;
                if (!o->has_local_property(id)) continue;
                const std::shared_ptr<opf::abstract_property> own = o->get_local_property(id);
                const std::shared_ptr<opf::abstract_property> held = made->get_local_property(id);
                if (o != first && (own == nullptr || held == nullptr || !own->equals(held.get()))) continue;
                done = o->delete_property(id);
            }
        }
    } else {
        for (opf::object* o : objects) {
            if (inheritMode)
                done = nbx::NBXObject::setInheritsFrom(o, made);
            else if (propertyId != 0)
                done = appendToVector ? o->append_vecprop_element(propertyId, opf::reference_property(made))
                                      : o->set_property(propertyId, opf::reference_property(made));
            if (!done) break;
        }
    }
    if (!done || !transaction.commit()) return true;  // rolled back; the old target stays
    setTargetObject(made);
    return true;
}

void CnubixHyperlink::follow(Qt::KeyboardModifiers keys) {
    const bool shift = keys.testFlag(Qt::ShiftModifier);
    const bool creating = shift || keys.testFlag(Qt::ControlModifier) || createOnClick;
    clickFlag() = true;
    label_.setFocus(Qt::MouseFocusReason);
    const QPointer<CnubixHyperlink> alive(this);
    if (creating && canCreate() && !create(shift)) {
        clickFlag() = false;
        return;  // nothing was made: no navigation
    }
    // Navigating may rebuild the page this link sits on: what it needs is copied first.
    opf::object* target = alive.isNull() ? nullptr : targetObject();
    const std::uint32_t childType = childCategoryType;
    const bool selectsOnly = createType != 0 || createOwner != nullptr || !objects.empty();
    const bool withoutSelecting = goToWithoutSelecting;
    const int page = pageTemplateId;
    shell::CMainFrame* frame = shell::mainFrame();
    if (target != nullptr && frame != nullptr) {
        if (target->type() == nbx::meta_type::shortcut_link) {
            // The frame asks before it opens anything.
            frame->OpenObjectLink(target);
            clickFlag() = false;
            return;
        }
        if (beforeNavigating) beforeNavigating();
        const std::vector<opf::object*> selected{target};
        if (childType != 0 || selectsOnly) {
            frame->SelectObjects(shell::singleObjectRequest(selected, childType));
        } else {
            frame->GoToObject(target, withoutSelecting);
        }
        if (page != -1 && pageActivator()) pageActivator()(page);
    }
    clickFlag() = false;
}

void CnubixLoadFileLink::follow(Qt::KeyboardModifiers keys) {
    opf::object* source = targetObject();
    if (source == nullptr) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    using nbx::models::NBXModelSourceFiles;
    if (opf::model* loaded = NBXModelSourceFiles::loadedModel(source)) {
        opf::transaction_object unload(source->model(), "Unload Model Source");
        if (opf::framework::instance().delete_object(loaded->as_object()) && !unload.commit()) {
            // Not committed: the transaction rolls back and the model stays loaded.
        }
    } else if (canLoadModelSource(source)) {
        if (NBXModelSourceFiles::loadModelSource(source) == nullptr) {
            // Declined or unreadable: the library changed nothing.
        }
    } else {
        QGuiApplication::restoreOverrideCursor();
        CnubixHyperlink::follow(keys);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace qm::pages
