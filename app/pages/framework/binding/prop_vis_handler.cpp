// The handler base: the tree of a page's bound controls, and the road from a
// user's edit of a control to its descriptor's apply.

#include "prop_vis_handler.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSizePolicy>
#include <QWidget>
#include <algorithm>

#include "prop_vis_page.h"

namespace qm::pages {

CPPPropVisHandler::CPPPropVisHandler(CPPPropVisHandler* parent, PropVisPage& page,
                                     std::unique_ptr<CPPPropVis> descriptor)
    : descriptor_(std::move(descriptor)), page_(page), parent_(parent) {
    if (parent_ != nullptr) parent_->children_.emplace_back(this);
    if (descriptor_ != nullptr && descriptor_->stretchRight) {
        if (QWidget* control = page_.control(descriptor_->controlId)) {
            QSizePolicy policy = control->sizePolicy();
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
            control->setSizePolicy(policy);
        }
    }
}

CPPPropVisHandler::~CPPPropVisHandler() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    deleteChildren();
    descriptor_.reset();
}

bool CPPPropVisHandler::apply() {
    if (descriptor_ == nullptr) return true;
    return descriptor_->apply(*this, false, PropVisNotify::none);
}

void CPPPropVisHandler::refresh(PropVisRefreshContext& context) {
    if (descriptor_ != nullptr) descriptor_->refresh(*this, context);
    for (const auto& child : children_) child->refresh(context);
}

void CPPPropVisHandler::setObjects(const nbx::selection& objects) {
    for (const auto& child : children_) child->setObjects(objects);
}

void CPPPropVisHandler::hide() {
    if (descriptor_ != nullptr) descriptor_->hide(*this);
    for (const auto& child : children_) child->hide();
}

QWidget* CPPPropVisHandler::window() const {
    return descriptor_ != nullptr ? page_.control(descriptor_->controlId) : nullptr;
}

bool CPPPropVisHandler::hasText(const QString&) const { return false; }

QString CPPPropVisHandler::name() const { return {}; }

void CPPPropVisHandler::saveExpandState(int dialogTemplateId) {
    for (const auto& child : children_) child->saveExpandState(dialogTemplateId);
}

void CPPPropVisHandler::onDropDown() {}

CPPPropVisHandler* CPPPropVisHandler::findByPropertyId(std::uint32_t propertyId) {
    if (descriptor_ != nullptr && descriptor_->propertyId == propertyId) return this;
    for (const auto& child : children_) {
        if (CPPPropVisHandler* found = child->findByPropertyId(propertyId)) return found;
    }
    return nullptr;
}

CPPPropVisHandler* CPPPropVisHandler::findByControlId(int controlId) {
    if (descriptor_ != nullptr && descriptor_->controlId == controlId) return this;
    for (const auto& child : children_) {
        if (CPPPropVisHandler* found = child->findByControlId(controlId)) return found;
    }
    return nullptr;
}

void CPPPropVisHandler::removeChild(CPPPropVisHandler* child) {
    auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (found == children_.end()) return;
    // Out of the list first: the child's destructor may walk the tree.
    std::unique_ptr<CPPPropVisHandler> doomed = std::move(*found);
    children_.erase(found);
}

void CPPPropVisHandler::deleteChildren() { eraseChildrenFrom(0); }

void CPPPropVisHandler::eraseChildrenFrom(std::size_t position) {
    // In creation order, each out of the list before it goes.
    while (children_.size() > position) {
        std::unique_ptr<CPPPropVisHandler> doomed = std::move(children_[position]);
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

QString CPPPropVisHandler::path() const {
    if (parent_ == nullptr) return {};
    return parent_->path() + u'/' + name();
}

void CPPPropVisHandler::editArrived(bool fromNotify, PropVisNotify code) {
    page_.applyThroughHandler(*this, fromNotify, code);
}

void CPPPropVisHandler::connectEdits() {
    QWidget* control = window();
    if (control == nullptr || descriptor_ == nullptr) return;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A focus change without a change of the text applies nothing.
        keepConnection(QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit] {
            // The edit is over, applied or not: nothing typed is left open.
            page_.setEditing(false);
            if (!edit->isModified()) return;
            edit->setModified(false);
            editArrived(false, PropVisNotify::editKillFocus);
        }));
        keepConnection(QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { page_.setEditing(true); }));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Only the user's choice: a refresh selecting an item applies nothing.
        keepConnection(QObject::connect(combo, &QComboBox::activated, combo,
                                        [this] { editArrived(false, PropVisNotify::comboSelChange); }));
        if (QLineEdit* typed = combo->lineEdit()) {
            keepConnection(QObject::connect(typed, &QLineEdit::editingFinished, typed, [this, typed] {
                page_.setEditing(false);
                if (!typed->isModified()) return;
                typed->setModified(false);
                editArrived(true, PropVisNotify::comboEditEnd);
            }));
            // Typing is an edit of the page as in a line edit: Escape then
            // discards it, as the page's other typed text.
            keepConnection(QObject::connect(typed, &QLineEdit::textEdited, typed, [this] { page_.setEditing(true); }));
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        keepConnection(QObject::connect(button, &QAbstractButton::clicked, button,
                                        [this] { editArrived(false, PropVisNotify::buttonClicked); }));
    }
}

}  // namespace qm::pages
