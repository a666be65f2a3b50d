#include "selection/selection_kind.h"

#include "nbx/meta_attribute_ids.h"
#include "nbx/object.h"
#include "nbx/templates.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::shell {

SelectionKind classifySelection(const std::vector<opf::object*>& objects, SelectionSource source) {
    bool templates = source == SelectionSource::templatesTree || source == SelectionSource::graphicTemplatesTree;
    bool scripts = false;
    if (!objects.empty() && objects.front() != nullptr) {
        opf::object* top = nbx::NBXObject::topLevelObject(objects.front());
        if (top == nullptr) top = objects.front();
        const opf::meta_object* meta = nbx::NBXObject::metaObject(top);
        const opf::abstract_property* flag =
            meta != nullptr ? meta->find_attribute(nbx::meta_attr::scripts_explorer_object) : nullptr;
        if (flag != nullptr) {
            const auto* value = dynamic_cast<const opf::bool_property*>(flag);
            scripts = value != nullptr && value->value();
        } else if (nbx::columns::NBXDomainTypes::isDomainOrOwnedByDomain(top)) {
            templates = true;
        }
    }
    if (scripts) return SelectionKind::scripts;
    if (templates) return SelectionKind::templates;
    return objects.empty() ? SelectionKind::empty : SelectionKind::modelObjects;
}

}  // namespace qm::shell
