// The forms of Model values (24): the referenced model in the framework's
// model-file form, without its change history. Reading creates a new model,
// which the framework keeps among its open models and the value read owns
// (nothing else knows it).
//
// Owning values of one model share one holder, found through a table by
// model: the holder closes the model when the last value goes, unless the
// model was closed before (the model's close hook tells the table).
//
// A value whose model is gone, or whose model has a transaction open (the
// framework then refuses to write it), writes the record of an empty model,
// so that the file around it stays readable. Models nest inside model
// values only a few levels deep; deeper input is refused before it can
// exhaust the stack.

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "nbx/domain_values.h"
#include "opf/framework.h"
#include "opf/guid.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "values/codec_support.h"
#include "values/model_value_limits.h"

namespace nbx {

// Closes its model when the last value that owns it goes.
class NBXHeldModel {
public:
    explicit NBXHeldModel(opf::model* m) : model_(m) {}
    ~NBXHeldModel();
    NBXHeldModel(const NBXHeldModel&) = delete;
    NBXHeldModel& operator=(const NBXHeldModel&) = delete;

    void forget() { model_ = nullptr; }

private:
    opf::model* model_;
};

namespace {

// The holder of each model that owning values hold. Never destroyed: values
// may go after static destruction began.
std::unordered_map<const opf::model*, std::weak_ptr<NBXHeldModel>>& heldModelTable() {
    static auto* table = new std::unordered_map<const opf::model*, std::weak_ptr<NBXHeldModel>>();
    return *table;
}

bool isOpenModel(const opf::model* m) {
    const std::vector<opf::model*> open = opf::framework::instance().models();
    return std::find(open.begin(), open.end(), m) != open.end();
}

}  // namespace

NBXHeldModel::~NBXHeldModel() {
    opf::model* m = std::exchange(model_, nullptr);
    if (m == nullptr) return;
    heldModelTable().erase(m);
    // A model closed without its hooks (the framework's shutdown) is not closed twice.
    if (!isOpenModel(m)) return;
    if (!opf::framework::instance().delete_object(m->as_object()))
        opf::framework::instance().log("A model that a model value held refused to close");
}

NBXModelProp NBXModelProp::owning(opf::model* m) {
    if (m == nullptr) return {};
    auto& table = heldModelTable();
    if (const auto found = table.find(m); found != table.end())
        if (std::shared_ptr<NBXHeldModel> shared = found->second.lock()) return NBXModelProp(m, std::move(shared));
    auto holder = std::make_shared<NBXHeldModel>(m);
    table[m] = holder;
    return NBXModelProp(m, std::move(holder));
}

void NBXModelProp::forgetClosedModel(const opf::model* m) {
    auto& table = heldModelTable();
    const auto found = table.find(m);
    if (found == table.end()) return;
    if (const std::shared_ptr<NBXHeldModel> holder = found->second.lock()) holder->forget();
    table.erase(found);
}

}  // namespace nbx

namespace nbx::values {
namespace {

// What an empty model holds: its own object (id 1) and the counters of a
// model that has handed out nothing yet.
constexpr std::uint32_t empty_model_last_id = 1;
constexpr std::uint32_t empty_model_last_udp_id = 50000;
constexpr std::uint32_t root_object_id = 1;
constexpr int empty_object_counts = 5;  // values, marks, inherits-from, observers, children

// Models that the value may write: open in the framework and not in the
// middle of a transaction. A pointer to a model that was closed is never
// followed.
opf::model* writable_model(const NBXModelProp& v) {
    if (v.model == nullptr) return nullptr;
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), v.model) == open.end()) return nullptr;
    return v.model->in_transaction() ? nullptr : v.model;
}

void write_empty_model(opf::binary_output& out) {
    const std::array<std::uint8_t, 16> no_id = opf::guid{}.to_bytes();
    out.write_bytes(no_id.data(), no_id.size());
    out.write_uint32(empty_model_last_id);
    out.write_uint32(empty_model_last_udp_id);
    const opf::meta_model& application = opf::framework::instance().meta_model();
    out.write_int32(application.version());
    out.write_int32(application.minor_version());
    out.write_uint32(0);  // no meta types with user-defined properties
    out.write_uint32(root_object_id);
    for (int i = 0; i < empty_object_counts; ++i) out.write_uint32(0);
    out.write_byte(0);  // no change history
}

void write_empty_model(opf::xml_element* element) {
    element->set_attribute("model_id", opf::guid{}.to_string());
    opf::add_xml_att(element, "last_id", empty_model_last_id);
    opf::add_xml_att(element, "last_udp_id", empty_model_last_udp_id);
    const opf::meta_model& application = opf::framework::instance().meta_model();
    opf::xml_element* meta_record = opf::add_xml_elem(element, "meta_model");
    opf::add_xml_att(meta_record, "version", application.version());
    opf::add_xml_att(meta_record, "minor_version", application.minor_version());
    opf::add_xml_elem(meta_record, "meta_objects");
    opf::add_xml_att(element, "id", root_object_id);
}

// Counts the model values being read on this thread, one inside the other.
class nesting_guard {
public:
    nesting_guard() { ++depth_; }
    ~nesting_guard() { --depth_; }
    nesting_guard(const nesting_guard&) = delete;
    nesting_guard& operator=(const nesting_guard&) = delete;
    bool too_deep() const { return depth_ > max_nested_model_depth; }

private:
    static thread_local int depth_;
};

thread_local int nesting_guard::depth_ = 0;

// A new empty model read from the stream or the element; null when the model
// was refused, which then is closed again.
opf::model* read_model(opf::binary_input& in, const opf::xml_element* element) {
    const nesting_guard nesting;
    if (nesting.too_deep()) return nullptr;
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.do_create_object(opf::meta_type::model, nullptr, false);
    opf::model* m = root != nullptr ? root->model() : nullptr;
    if (m == nullptr) return nullptr;
    if (m->read(in, element)) return m;
    // A hook that refuses to close it leaves it to the framework's shutdown.
    if (!fw.delete_object(m->as_object())) fw.log("A model that was read in vain stays open");
    return nullptr;
}

struct model_codec {
    static bool equal(const NBXModelProp& a, const NBXModelProp& b) { return a == b; }
    // A fixed word: the model has no text form and is left as it is.
    static void to_text(const NBXModelProp&, std::string& out) { out = "model"; }
    static void from_text(NBXModelProp&, std::string_view, const opf::model*) {}

    // The model's XML form on the value element; its history is not written
    // and its counters stay as they are.
    static void write_xml(const NBXModelProp& v, opf::xml_element* element, std::uint32_t) {
        opf::model* m = writable_model(v);
        opf::binary_output unused;
        if (m == nullptr || !m->write(unused, false, 0, false, element)) write_empty_model(element);
    }
    static bool read_xml(NBXModelProp& v, const opf::xml_element* element, std::uint32_t, read_target) {
        opf::binary_input unused(nullptr, 0);
        opf::model* m = read_model(unused, element);
        if (m == nullptr) return false;
        v = NBXModelProp::owning(m);
        return true;
    }

    // The model's binary form without its history; its count of executed
    // transactions is reset, as when the model itself is saved.
    static void write(const NBXModelProp& v, opf::binary_output& out) {
        opf::model* m = writable_model(v);
        if (m == nullptr || !m->write(out, false, 0, true, nullptr)) write_empty_model(out);
    }
    static bool read(NBXModelProp& v, opf::binary_input& in, read_target) {
        opf::model* m = read_model(in, nullptr);
        if (m == nullptr) {
            in.fail();
            return false;
        }
        v = NBXModelProp::owning(m);
        return true;
    }
};

}  // namespace
}  // namespace nbx::values

namespace opf::detail {
template <>
struct value_codec<nbx::NBXModelProp> : nbx::values::model_codec {};
}  // namespace opf::detail

template class opf::property<nbx::NBXModelProp>;
