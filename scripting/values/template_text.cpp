#include "values/template_text.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "nbx/model.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "opf/model.h"
#include "opf/object.h"
#include "values/property_reader.h"

namespace tpx {
namespace {

struct KeptText {
    std::uint32_t type = 0;
    std::uint32_t property = 0;
    std::shared_ptr<const std::string> text;  // never null
};

// What the texts were read under; a stamp is never shared between models, so
// the same stamp is the same model.
struct KeptTexts {
    std::uint64_t modelStamp = 0;
    std::uint64_t scriptTexts = 0;
    nbx::NBXModel::MODEL_STATE modelState = nbx::NBXModel::Normal;
    std::vector<KeptText> texts;

    bool readUnder(std::uint64_t stamp, std::uint64_t scripts, nbx::NBXModel::MODEL_STATE state) const {
        return modelStamp == stamp && scriptTexts == scripts && modelState == state;
    }
};

// Nested runs of one thread share it; engines and their runs belong to their
// thread.
KeptTexts& keptTexts() {
    thread_local KeptTexts kept;
    return kept;
}

// The live object whose type's text may stand for its own: one that holds no
// value of the script property, so that its read hooks hand it the database
// script of its type. Null for a change and for an object with a text of its
// own or inherited.
const opf::object* objectReadingTypeText(const opf::model& model, const ObjectReference& target,
                                         std::uint32_t propertyId) {
    const std::uint32_t id = referencedId(target);
    if (id == 0 || !nbx::isTypeScriptProperty(propertyId)) return nullptr;
    const opf::object* live = model.find_object(id);
    if (live == nullptr || live->has_local_property(propertyId) || live->has_inherited_property(propertyId, true))
        return nullptr;
    return live;
}

}  // namespace

std::shared_ptr<const std::string> readSharedTemplateText(opf::model& model, const ObjectReference& target,
                                                          std::uint32_t propertyId) {
    const auto readAnew = [&]() -> std::shared_ptr<const std::string> {
        std::string text;
        if (!readTargetPropertyText(model, target, propertyId, text)) return nullptr;
        return std::make_shared<const std::string>(std::move(text));
    };
    const opf::object* live = objectReadingTypeText(model, target, propertyId);
    if (live == nullptr) return readAnew();
    const std::uint64_t stamp = model.change_stamp();
    const std::uint64_t scripts = nbx::NBXScriptInfo::keptTextsVersion();
    const nbx::NBXModel::MODEL_STATE state = nbx::NBXModel::modelState(&model);
    KeptTexts& kept = keptTexts();
    if (!kept.readUnder(stamp, scripts, state)) kept = KeptTexts{stamp, scripts, state, {}};
    const std::uint32_t type = live->type();
    const auto known = std::ranges::find_if(kept.texts, [type, propertyId](const KeptText& entry) {
        return entry.type == type && entry.property == propertyId;
    });
    if (known != kept.texts.end()) return known->text;
    std::shared_ptr<const std::string> text = readAnew();
    if (text == nullptr) return nullptr;
    // A read that changed what it read from (the first read of a script keeps
    // the text it found) is not kept: the next read is the one known to stay.
    // A missing text is looked for again: a lookup run remembers that itself.
    if (!text->empty() &&
        kept.readUnder(model.change_stamp(), nbx::NBXScriptInfo::keptTextsVersion(), nbx::NBXModel::modelState(&model)))
        kept.texts.push_back({type, propertyId, text});
    return text;
}

bool readTemplateText(opf::model& model, const ObjectReference& target, std::uint32_t propertyId, std::string& text) {
    const std::shared_ptr<const std::string> shared = readSharedTemplateText(model, target, propertyId);
    if (shared == nullptr) {
        text.clear();
        return false;
    }
    text = *shared;
    return true;
}

std::size_t keptTemplateTexts() { return keptTexts().texts.size(); }

}  // namespace tpx
