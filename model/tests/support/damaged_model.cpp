#include "damaged_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx_test {

damaged_model::damaged_model(opf::model& source, const std::function<void(std::string&)>& damage) {
    std::stringstream text;
    if (!nbx::NBXModel::save(&source, false, false, text, true)) {
        ADD_FAILURE() << "the model could not be written";
        return;
    }
    std::string xml = text.str();
    damage(xml);
    // Test programs of several build trees run at once on one machine: the
    // process id keeps their files apart.
    const std::string path = ::testing::TempDir() + "damaged_model_" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path) << xml;
    model_ = nbx::NBXModel::readModel(path);
    std::remove(path.c_str());
}

damaged_model::~damaged_model() {
    if (model_ != nullptr) (void)opf::framework::instance().delete_object(model_->as_object());
}

opf::object* damaged_model::table(const char* name) const {
    return model_ == nullptr ? nullptr : opf::child_by_name(model_->as_object(), name, nbx::meta_type::table, true);
}

std::string damaged_model::bytes() const {
    opf::binary_output out;
    if (model_ == nullptr || !model_->write(out, false, 0, false, nullptr)) return {};
    return out.take();
}

void eraseFirstProperty(std::string& xml, std::uint32_t property_id, std::size_t from) {
    const std::size_t start = xml.find("<prop id=\"" + std::to_string(property_id) + "\">", from);
    if (start == std::string::npos) return;
    const std::string close = "</prop>";
    const std::size_t end = xml.find(close, start);
    if (end != std::string::npos) xml.erase(start, end + close.size() - start);
}

void appendReferences(std::string& xml, std::uint32_t property_id, const std::vector<std::uint32_t>& ids) {
    const std::size_t start = xml.find("<prop id=\"" + std::to_string(property_id) + "\">");
    if (start == std::string::npos) return;
    const std::size_t end = xml.find("</value>", xml.find("</elem>", start));
    if (end == std::string::npos) return;
    std::string elements;
    for (const std::uint32_t id : ids) {
        elements += "<elem><datatype>8</datatype><value>" + std::to_string(id) + "</value></elem>";
    }
    xml.insert(end, elements);
}

}  // namespace nbx_test
