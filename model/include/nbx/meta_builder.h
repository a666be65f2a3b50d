#pragma once
// The domain's builder of the application meta model. The program makes one
// and hands it to opf::framework::initialize, which calls its three steps once
// per process, after the framework's own datatypes, meta attributes and
// built-in types:
//
//     nbx::NBXMetaBuilder builder;
//     opf::framework::instance().initialize(builder);

#include <cstdint>

#include "opf/meta_model_builder.h"

namespace nbx {

class NBXMetaBuilder : public opf::meta_model_builder {
public:
    // The meta model version written into every model file.
    static constexpr std::int32_t meta_model_version = 7;
    static constexpr std::int32_t meta_model_minor_version = 22;

    NBXMetaBuilder() = default;
    NBXMetaBuilder(const NBXMetaBuilder&) = default;
    NBXMetaBuilder(NBXMetaBuilder&&) = default;
    NBXMetaBuilder& operator=(const NBXMetaBuilder&) = default;
    NBXMetaBuilder& operator=(NBXMetaBuilder&&) = default;

    // The domain's XML type names and datatypes 10 to 24.
    void register_property_types() override;
    // The 129 domain meta attributes, 1001 to 11014.
    void register_meta_attributes() override;
    // The meta model version, the 302 domain types, then the 305 type
    // definitions in their fixed order.
    void register_meta_objects() override;
};

}  // namespace nbx
