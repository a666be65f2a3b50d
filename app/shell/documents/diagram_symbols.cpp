#include "documents/diagram_symbols.h"

#include <utility>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::shell {
namespace {

DiagramSymbolHooks& hooks() {
    static DiagramSymbolHooks registered;
    return registered;
}

bool isTableLike(std::uint32_t type) {
    return type == nbx::meta_type::table || type == nbx::meta_type::view || type == nbx::meta_type::materialized_view;
}

bool isColumnOfTableLike(std::uint32_t type) {
    return type == nbx::meta_type::column || type == nbx::meta_type::view_column ||
           type == nbx::meta_type::mview_column;
}

}  // namespace

void registerDiagramSymbolHooks(DiagramSymbolHooks given) { hooks() = std::move(given); }

const opf::object* goToSymbolObject(const opf::object* object) {
    if (object == nullptr) return nullptr;
    const std::uint32_t type = object->type();
    if (isTableLike(type) || type == nbx::meta_type::relation) return object;
    if (isColumnOfTableLike(type)) {
        const opf::object* table = object->owner();
        return table != nullptr && isTableLike(table->type()) ? table : nullptr;
    }
    return nullptr;
}

bool activeDiagramShows(const opf::object* object) {
    const opf::object* symbol = goToSymbolObject(object);
    return symbol != nullptr && hooks().hasSymbol && hooks().hasSymbol(symbol);
}

bool goToInActiveDiagram(const opf::object* object) {
    const opf::object* symbol = goToSymbolObject(object);
    return symbol != nullptr && hooks().centreOn && hooks().centreOn(symbol, symbol);
}

bool centreActiveDiagramOn(const opf::object* object) {
    const opf::object* symbol = goToSymbolObject(object);
    return symbol != nullptr && hooks().centreOn && hooks().centreOn(symbol, nullptr);
}

}  // namespace qm::shell
