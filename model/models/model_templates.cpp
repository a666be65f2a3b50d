// Which template ("domain") type serves a meta type, and which of the
// model's templates is the default one of it: the template types and the
// root properties that hold their defaults.

#include <cstdint>
#include <utility>

#include "hooks/diagrams/drawable_domain_referencer.h"
#include "models/model_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx {
namespace {

using type_pair = std::pair<std::uint32_t, std::uint32_t>;

// Meta type -> the template type that serves it; a template type serves itself.
constexpr type_pair template_of_type[] = {
    {5, 124},   {124, 124}, {6, 97},    {97, 97},   {302, 97},  {7, 15},    {15, 15},   {8, 341},   {341, 341},
    {10, 333},  {333, 333}, {11, 96},   {96, 96},   {12, 99},   {99, 99},   {14, 98},   {98, 98},   {26, 26},
    {37, 26},   {36, 181},  {181, 181}, {46, 189},  {189, 189}, {47, 190},  {190, 190}, {57, 108},  {108, 108},
    {63, 78},   {78, 78},   {64, 207},  {207, 207}, {73, 73},   {206, 73},  {75, 117},  {117, 117}, {76, 115},
    {115, 115}, {79, 79},   {119, 79},  {100, 100}, {122, 122}, {123, 122}, {171, 171}, {193, 335}, {335, 335},
    {232, 233}, {233, 233}, {264, 264}, {265, 264}, {269, 278}, {278, 278}, {345, 346}, {346, 346},
};

// Template type -> the root property holding the model's default template of it.
constexpr type_pair default_template_property[] = {
    {15, 91},   {26, 103},  {73, 812},   {78, 95},    {79, 96},    {96, 164},   {97, 104},   {98, 177},   {99, 222},
    {100, 223}, {108, 163}, {115, 437},  {117, 101},  {122, 379},  {124, 188},  {171, 611},  {181, 654},  {189, 721},
    {190, 720}, {207, 832}, {233, 1027}, {264, 1181}, {278, 1214}, {333, 1296}, {335, 1298}, {341, 1354}, {346, 1372},
};

template <std::size_t N>
std::uint32_t lookup(const type_pair (&table)[N], std::uint32_t key) {
    for (const auto& [from, to] : table)
        if (from == key) return to;
    return 0;
}

}  // namespace

// Graphics templates (the drawable templates of the diagram display model)
// are found through their drawables' rules, which the diagram layer brings;
// until it exists they have no template type here.
std::uint32_t NBXModel::domainType(const opf::model*, std::uint32_t type) { return lookup(template_of_type, type); }

// The default of a graphics template type, or of a drawable type, is the
// template the root names as a Drawable Template Referencer.
opf::object* NBXModel::defaultDomain(const opf::model* m, std::uint32_t type) {
    if (m == nullptr) return nullptr;
    const opf::object* root = const_cast<opf::model*>(m)->as_object();
    if (diagrams::NBXDrawableDomainReferencer::defaultTemplateProperty(type) != 0)
        return diagrams::NBXDrawableDomainReferencer::drawableDomain(root, type);
    const std::uint32_t property = lookup(default_template_property, domainType(m, type));
    if (property == 0) return nullptr;
    return opf::value_of<opf::object*>(*root, property, nullptr);
}

bool DefaultDomainsByType::do_it(const opf::object* o) const {
    if (o == nullptr || o->type() != type_) return true;
    if (opf::value_of<bool>(*o, model_ops::property::built_in, false)) return true;
    return opf::value_of<std::string>(*o, model_ops::property::name) != "<default>";
}

}  // namespace nbx
