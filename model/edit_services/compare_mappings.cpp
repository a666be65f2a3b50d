// The model-to-database compare mappings and their process-wide store.

#include "nbx/compare_mappings.h"

#include <algorithm>

#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace nbx {
namespace {

constexpr std::uint32_t oracle_10g = 61;  // the type of a mapping made before it is read

bool readGuid(opf::binary_input& in, opf::guid& id) {
    std::array<std::uint8_t, 16> bytes{};
    if (!in.read_bytes(bytes.data(), bytes.size())) return false;
    id = opf::guid::from_bytes(bytes);
    return true;
}

bool sameGuid(const opf::guid& a, const opf::guid& b) { return a.to_bytes() == b.to_bytes(); }

}  // namespace

NBXModelToDatabaseCompare::NBXModelToDatabaseCompare() : databaseType_(oracle_10g) {}

NBXModelToDatabaseCompare::NBXModelToDatabaseCompare(const opf::guid& modelId, std::string databaseName,
                                                     std::uint32_t databaseType)
    : modelId_(modelId), databaseName_(std::move(databaseName)), databaseType_(databaseType) {}

NBXModelToDatabaseCompare::NBXModelToDatabaseCompare(NBXModelToDatabaseCompare&& other) noexcept
    : idMap_(std::move(other.idMap_)),
      nameMap_(std::move(other.nameMap_)),
      modelId_(other.modelId_),
      databaseName_(std::move(other.databaseName_)),
      databaseType_(other.databaseType_) {
    other.idMap_.clear();
    other.nameMap_.clear();
    other.databaseName_.clear();
}

NBXModelToDatabaseCompare& NBXModelToDatabaseCompare::operator=(NBXModelToDatabaseCompare&& other) noexcept {
    if (this == &other) return *this;
    idMap_ = std::move(other.idMap_);
    nameMap_ = std::move(other.nameMap_);
    modelId_ = other.modelId_;
    databaseName_ = std::move(other.databaseName_);
    databaseType_ = other.databaseType_;
    other.idMap_.clear();
    other.nameMap_.clear();
    other.databaseName_.clear();
    return *this;
}

bool NBXModelToDatabaseCompare::addIdToNameMapping(std::uint32_t id, const std::string& first,
                                                   const std::string& second) {
    idMap_[id] = {first, second};
    return true;
}

bool NBXModelToDatabaseCompare::retrieveIdToNameMapping(std::uint32_t id, std::string& first,
                                                        std::string& second) const {
    const auto found = idMap_.find(id);
    if (found == idMap_.end()) {
        first.clear();
        second.clear();
        return false;
    }
    first = found->second.first;
    second = found->second.second;
    return true;
}

bool NBXModelToDatabaseCompare::removeIdToNameMapping(std::uint32_t id) { return idMap_.erase(id) != 0; }

bool NBXModelToDatabaseCompare::addNameToIdMapping(const std::string& name, std::uint32_t id) {
    nameMap_[name] = id;
    return true;
}

bool NBXModelToDatabaseCompare::retrieveNameToIdMapping(const std::string& name, std::uint32_t& id) const {
    const auto found = nameMap_.find(name);
    if (found == nameMap_.end()) return false;
    id = found->second;
    return true;
}

bool NBXModelToDatabaseCompare::removeNameToIdMapping(const std::string& name) { return nameMap_.erase(name) != 0; }

std::unique_ptr<NBXModelToDatabaseCompare> NBXModelToDatabaseCompare::cloneMapping(const opf::guid& modelId) const {
    auto copy = std::make_unique<NBXModelToDatabaseCompare>(*this);
    copy->modelId_ = modelId;
    return copy;
}

bool NBXModelToDatabaseCompare::write(opf::binary_output& out) const {
    const std::array<std::uint8_t, 16> guid = modelId_.to_bytes();
    out.write_bytes(guid.data(), guid.size());
    out.write_string(databaseName_);
    out.write_uint32(databaseType_);
    out.write_uint32(static_cast<std::uint32_t>(idMap_.size()));
    for (const auto& [id, names] : idMap_) {
        out.write_uint32(id);
        out.write_string(names.first);
        out.write_string(names.second);
    }
    out.write_uint32(static_cast<std::uint32_t>(nameMap_.size()));
    for (const auto& [name, id] : nameMap_) {
        out.write_string(name);
        out.write_uint32(id);
    }
    return true;
}

bool NBXModelToDatabaseCompare::read(opf::binary_input& in) {
    if (!readGuid(in, modelId_)) return false;
    // Entries count only for objects the open model still holds; a block of
    // a model that is not open keeps none.
    const opf::model* m = opf::framework::instance().find_model(modelId_);
    const auto held = [m](std::uint32_t id) { return m != nullptr && m->find_object(id) != nullptr; };
    std::uint32_t count = 0;
    if (!in.read_string(databaseName_) || !in.read_uint32(databaseType_) || !in.read_uint32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        std::string first;
        std::string second;
        if (!in.read_uint32(id) || !in.read_string(first) || !in.read_string(second)) return false;
        if (held(id)) addIdToNameMapping(id, first, second);
    }
    if (!in.read_uint32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::uint32_t id = 0;
        if (!in.read_string(name) || !in.read_uint32(id)) return false;
        if (held(id)) nameMap_[name] = id;
    }
    return true;
}

NBXDBCompareMappings& NBXDBCompareMappings::instance() {
    static NBXDBCompareMappings store;
    return store;
}

NBXModelToDatabaseCompare* NBXDBCompareMappings::addNewMapping(const opf::guid& modelId,
                                                               const std::string& databaseName,
                                                               std::uint32_t databaseType) {
    if (retrieveMapping(modelId, databaseName, databaseType) != nullptr) return nullptr;
    mappings_.push_back(std::make_unique<NBXModelToDatabaseCompare>(modelId, databaseName, databaseType));
    return mappings_.back().get();
}

NBXModelToDatabaseCompare* NBXDBCompareMappings::retrieveMapping(const opf::guid& modelId,
                                                                 const std::string& databaseName,
                                                                 std::uint32_t databaseType) const {
    for (const auto& mapping : mappings_) {
        if (mapping->databaseType_ == databaseType && sameGuid(mapping->modelId_, modelId) &&
            mapping->databaseName_ == databaseName)
            return mapping.get();
    }
    return nullptr;
}

bool NBXDBCompareMappings::removeMapping(const NBXModelToDatabaseCompare* mapping) {
    const auto found =
        std::find_if(mappings_.begin(), mappings_.end(), [mapping](const auto& m) { return m.get() == mapping; });
    if (found == mappings_.end()) return false;
    mappings_.erase(found);
    return true;
}

std::size_t NBXDBCompareMappings::retrieveModelMappings(const opf::guid& modelId,
                                                        std::vector<NBXModelToDatabaseCompare*>& out) const {
    for (const auto& mapping : mappings_)
        if (sameGuid(mapping->modelId_, modelId)) out.push_back(mapping.get());
    return out.size();
}

void NBXDBCompareMappings::removeModelMappings(const opf::guid& modelId) {
    std::erase_if(mappings_, [&modelId](const auto& m) { return sameGuid(m->modelId_, modelId); });
}

void NBXDBCompareMappings::cloneModelMappings(const opf::guid& newModelId, const opf::guid& sourceModelId) {
    std::vector<NBXModelToDatabaseCompare*> sources;
    retrieveModelMappings(sourceModelId, sources);
    for (const NBXModelToDatabaseCompare* source : sources) mappings_.push_back(source->cloneMapping(newModelId));
}

void NBXDBCompareMappings::clean() { mappings_.clear(); }

bool NBXDBCompareMappings::read(opf::binary_input& in) {
    if (in.failed()) return true;
    std::uint32_t count = 0;
    if (!in.read_uint32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<NBXModelToDatabaseCompare> mapping(new NBXModelToDatabaseCompare());
        if (!mapping->read(in)) return false;
        mappings_.push_back(std::move(mapping));
    }
    return true;
}

bool NBXDBCompareMappings::write(opf::binary_output& out, const opf::guid& modelId) const {
    std::vector<NBXModelToDatabaseCompare*> ofModel;
    retrieveModelMappings(modelId, ofModel);
    out.write_uint32(static_cast<std::uint32_t>(ofModel.size()));
    for (const NBXModelToDatabaseCompare* mapping : ofModel)
        if (!mapping->write(out)) return false;
    return true;
}

}  // namespace nbx
