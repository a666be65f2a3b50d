#include "model_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "domain_framework.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx_test {

scratch_folder::scratch_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-models-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

scratch_folder::~scratch_folder() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::vector<std::string> scratch_folder::entries() const { return folder_entries(path_.string()); }

std::vector<std::string> folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void model_closer::operator()(opf::model* m) const {
    // Closing a model is never refused; there is nothing to do on false.
    if (m != nullptr) (void)opf::framework::instance().delete_object(m->as_object());
}

model_handle new_model() {
    opf::object* root = domain_framework().create_object(opf::meta_type::model, nullptr);
    return model_handle(root != nullptr ? root->model() : nullptr);
}

captured_messages::captured_messages() : texts_(std::make_shared<std::vector<std::string>>()) {
    previous_ = opf::set_user_notifier([texts = texts_](const std::string& text) { texts->push_back(text); });
}

captured_messages::~captured_messages() { opf::set_user_notifier(previous_); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// "line L, column C" of `at` in the text, as the reader counts them.
std::string place_of(const std::string& text, std::size_t at) {
    const std::size_t line_start = text.rfind('\n', at);
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    const std::size_t column = at - (line_start == std::string::npos ? 0 : line_start + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

namespace {

bool non_persistent(const opf::object& o, std::uint32_t property_id) {
    const opf::meta_object* type = opf::framework::instance().meta_model().meta_object(o.type());
    const opf::meta_property* p = type != nullptr ? type->property(property_id) : nullptr;
    const std::shared_ptr<opf::abstract_property> flag = p != nullptr ? p->attribute_value(5) : nullptr;
    const auto* on = dynamic_cast<const opf::bool_property*>(flag.get());
    return on != nullptr && on->value();
}

void describe(const opf::object& o, int depth, bool persistent_only, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.type() << '#' << o.id();
    opf::property_map values;
    o.local_properties(values);
    for (const auto& [id, value] : values) {
        if (persistent_only && non_persistent(o, id)) continue;
        std::string text;
        if (const auto* ref = dynamic_cast<const opf::reference_property*>(value.get()))
            text = '@' + std::to_string(ref->value() != nullptr ? ref->value()->id() : 0);
        else
            value->to_string(text);
        out << ' ' << id << '=' << text;
    }
    out << '\n';
    for (const opf::object* child : o.children()) describe(*child, depth + 1, persistent_only, out);
}

}  // namespace

std::string describe_tree(const opf::object& root, bool persistent_only) {
    std::ostringstream out;
    describe(root, 0, persistent_only, out);
    return out.str();
}

}  // namespace nbx_test
