#pragma once
// Choosing what a forward DDL script covers. NBXModel::generateCreateScript
// (nbx/model.h) fills the generation context of the model's plug-in with the
// objects below; a batch tool that reports progress through a context of its
// own fills that context the same way.
//
// Lists of names are comma-separated: each item is trimmed of blanks, tabs,
// CR and LF, empty items are ignored, and names are matched ignoring case.

#include <cstdint>
#include <string>
#include <vector>

namespace dbf {
class sg_context;
}

namespace opf {
class filter;
class meta_filter;
class meta_object;
class model;
class object;
}  // namespace opf

namespace nbx {

// The items of a comma-separated list, trimmed, without the empty ones.
std::vector<std::string> generationNameList(const std::string& names);

// The top-level objects of the type named by the list's items, in list order;
// an item that names none is skipped (appended to `unknown` when given).
std::vector<opf::object*> topLevelObjectsNamed(const opf::model* m, std::uint32_t type, const std::string& names,
                                               std::vector<std::string>* unknown = nullptr);

// Puts into the context's objects what a forward script of the model covers:
// every object the model's database kind has, that is displayed and
// generated and that the context's option set (when it has one) creates or
// drops, walked down from the model root; with a subset, only the tables and
// views attached to it; with schemas (tablespaces), only objects of types
// that name a schema (tablespace) owned by (placed in) one of them. An object
// left out takes its whole sub-tree with it.
void selectObjectsToGenerate(opf::model* m, dbf::sg_context& context, const opf::object* subset,
                             const std::vector<opf::object*>& schemas, const std::vector<opf::object*>& tablespaces);

// The walk itself, from `o` of meta class `meta` down: each child type the
// meta filter accepts, children kept by the type filters and by `filter`
// (null keeps all), in name order ignoring case, each added to the context's
// objects and then walked. `kind` is handed down unchanged.
void collectObjectsToGenerate(const opf::meta_object& meta, const opf::object* o, const opf::filter* filter,
                              std::uint32_t kind, const opf::meta_filter& metaFilter, dbf::sg_context& context);

}  // namespace nbx
