#pragma once
// Which model object corresponds to which database object when a model is
// compared with a database whose names are spelled differently: per model
// and database, model object ids to two strings (the second is compared with
// the database object's name) and database path names to model object ids.
// NBXDBCompareMappings is the process-wide store of such mappings, with a
// binary form (every integer little-endian u32, a string as its length and
// its bytes) that drops entries for objects the open model no longer holds.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "opf/guid.h"

namespace opf {
class binary_input;
class binary_output;
}  // namespace opf

namespace nbx {

class NBXDBCompareMappings;

class NBXModelToDatabaseCompare {
public:
    NBXModelToDatabaseCompare(const opf::guid& modelId, std::string databaseName, std::uint32_t databaseType);
    NBXModelToDatabaseCompare(const NBXModelToDatabaseCompare&) = default;
    NBXModelToDatabaseCompare& operator=(const NBXModelToDatabaseCompare&) = default;
    NBXModelToDatabaseCompare(NBXModelToDatabaseCompare&& other) noexcept;
    NBXModelToDatabaseCompare& operator=(NBXModelToDatabaseCompare&& other) noexcept;
    ~NBXModelToDatabaseCompare() = default;

    const opf::guid& modelId() const { return modelId_; }
    const std::string& databaseName() const { return databaseName_; }
    std::uint32_t databaseType() const { return databaseType_; }

    bool addIdToNameMapping(std::uint32_t id, const std::string& first, const std::string& second);
    // False (both strings emptied) for an unknown id.
    bool retrieveIdToNameMapping(std::uint32_t id, std::string& first, std::string& second) const;
    bool removeIdToNameMapping(std::uint32_t id);
    bool addNameToIdMapping(const std::string& name, std::uint32_t id);
    bool retrieveNameToIdMapping(const std::string& name, std::uint32_t& id) const;
    bool removeNameToIdMapping(const std::string& name);

    // The mapping block. Reading keeps only entries whose object the open
    // model of the block's GUID holds; false for a truncated block.
    bool read(opf::binary_input& in);
    bool write(opf::binary_output& out) const;

private:
    friend class NBXDBCompareMappings;
    NBXModelToDatabaseCompare();
    // A copy for another model, owned by the caller.
    std::unique_ptr<NBXModelToDatabaseCompare> cloneMapping(const opf::guid& modelId) const;

    std::map<std::uint32_t, std::pair<std::string, std::string>> idMap_;
    std::map<std::string, std::uint32_t> nameMap_;
    opf::guid modelId_;
    std::string databaseName_;
    std::uint32_t databaseType_;
};

class NBXDBCompareMappings {
public:
    static NBXDBCompareMappings& instance();

    // Null when the store already has a mapping for the three values.
    NBXModelToDatabaseCompare* addNewMapping(const opf::guid& modelId, const std::string& databaseName,
                                             std::uint32_t databaseType);
    NBXModelToDatabaseCompare* retrieveMapping(const opf::guid& modelId, const std::string& databaseName,
                                               std::uint32_t databaseType) const;
    // False when the mapping is not in the store.
    bool removeMapping(const NBXModelToDatabaseCompare* mapping);
    // Appends the model's mappings; answers the vector's size afterwards.
    std::size_t retrieveModelMappings(const opf::guid& modelId, std::vector<NBXModelToDatabaseCompare*>& out) const;
    void removeModelMappings(const opf::guid& modelId);
    void cloneModelMappings(const opf::guid& newModelId, const opf::guid& sourceModelId);
    void clean();

    // Appends the mappings of a store block; a stream already failed reads
    // nothing and answers true. False, with nothing of the failed mapping
    // kept, for a truncated block.
    bool read(opf::binary_input& in);
    // The store block of the model's mappings, in store order.
    bool write(opf::binary_output& out, const opf::guid& modelId) const;

private:
    NBXDBCompareMappings() = default;
    std::vector<std::unique_ptr<NBXModelToDatabaseCompare>> mappings_;
};

}  // namespace nbx
