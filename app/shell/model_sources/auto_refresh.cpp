#include "model_sources/auto_refresh.h"

#include <cstdint>
#include <utility>

#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/value_read.h"

namespace qm::shell {
namespace {

constexpr std::uint32_t kModelSource = 320;
constexpr std::uint32_t kAutoRefresh = 1349;

ModelSourceRefresher& storedRefresher() {
    static ModelSourceRefresher refresher;
    return refresher;
}

}  // namespace

void registerModelSourceRefresher(ModelSourceRefresher refresher) { storedRefresher() = std::move(refresher); }
const ModelSourceRefresher& modelSourceRefresher() { return storedRefresher(); }

std::vector<opf::object*> autoRefreshSources(opf::model& model) {
    std::vector<opf::object*> sources;
    opf::children_by_type(model.as_object(), sources, kModelSource);
    std::erase_if(sources, [](const opf::object* s) { return !opf::value_of<bool>(*s, kAutoRefresh, false); });
    return sources;
}

void refreshAutoRefreshSources(opf::model& model) {
    if (!modelSourceRefresher()) return;
    const std::vector<opf::object*> sources = autoRefreshSources(model);
    if (!sources.empty()) modelSourceRefresher()(&model, sources, ModelSourceDirection::refresh);
}

}  // namespace qm::shell
