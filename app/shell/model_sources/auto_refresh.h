#pragma once
// Refresh and update from Model Sources: the wizard library registers the
// dialog that replays one model's changes into the other; the application
// asks it when a model whose Model Sources ask for "Auto Refresh" becomes
// current. Without a registered dialog nothing is refreshed.

#include <functional>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

// Refresh: the source files' changes into the home model; update: the home
// model's changes into the source files.
enum class ModelSourceDirection { refresh = 0, update = 1 };

// Runs modally on Model Sources of the home model (at least one).
using ModelSourceRefresher =
    std::function<void(opf::model* home, const std::vector<opf::object*>& sources, ModelSourceDirection direction)>;
void registerModelSourceRefresher(ModelSourceRefresher refresher);
const ModelSourceRefresher& modelSourceRefresher();

// The model's top-level Model Sources whose "Auto Refresh" is set, in the
// order of the root's children.
std::vector<opf::object*> autoRefreshSources(opf::model& model);
// Refreshes those of a model that just became current, when there are any
// and a refresher is registered.
void refreshAutoRefreshSources(opf::model& model);

}  // namespace qm::shell
