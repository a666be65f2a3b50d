#pragma once
// Finding the drawable that shows an object inside a container without
// walking the container's children: the drawables of an object reference it
// ("Model Object"), so its back-references name every candidate. Internal
// to the diagram display model.

namespace opf {
class object;
}

namespace nbx::diagrams::search {

// The first child of the container in child order that is the object or a
// model-object drawable showing it; with `through_groups` also such a
// drawable inside groups of the container (a group's hit counts at the
// group's place). With `drawables_only` the object itself counts only when
// it is a drawable. Null when there is none.
opf::object* firstShowing(const opf::object* container, const opf::object* o, bool through_groups, bool drawables_only);

}  // namespace nbx::diagrams::search
