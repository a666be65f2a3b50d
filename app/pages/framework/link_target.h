#pragma once
// The target of link objects (image shapes, text items, shortcut links) by
// their Link Type: a model object picked in the model browser into "Link
// Reference", or a file chosen in the "Link to File" dialog into "Link
// Path". Shared by every page with a "&Browse..." for a link.

#include <vector>

class QWidget;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

namespace link_prop {
inline constexpr unsigned type = 800;       // Link Type: 0 none, 1 model object, 2 file, 3 URL
inline constexpr unsigned path = 801;       // Link Path
inline constexpr unsigned reference = 802;  // Link Reference
}  // namespace link_prop

// The Link Type the objects share, -1 when they differ or there are none.
int commonLinkType(const std::vector<opf::object*>& objects);

// Asks for the objects' target as their common Link Type says and sets it on
// every object in one change when the choice differs from what the first
// holds; other link types ask nothing. True when a new target was set.
bool browseLinkTarget(QWidget* parent, const std::vector<opf::object*>& objects);

// What a link may point at when no model browser is installed: the model's
// named objects that are not drawings or built in, by full path name.
std::vector<opf::object*> linkTargetCandidates(opf::model& m);

}  // namespace qm::pages
