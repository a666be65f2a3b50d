// The steps of a model's life, each timed alone, and the plain workloads
// they are shown beside:
// - build, undo and redo beside plain_build: the same objects with the same
//   values made in plain standard containers;
// - close beside plain_free: those containers freed;
// - saving beside copy_bytes: the bytes of the file the step writes copied
//   into a new buffer;
// - binary open beside read_file: the file's bytes read into memory (also
//   for the larger model of 500,000 objects);
// - XML open (straight from the parse, and through a tree of the whole
//   document as before) beside sax_parse: the XML library's SAX parse of the
//   same bytes with handlers that do nothing, configured as the framework's
//   reader.

#include "model_steps.h"

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "benchmark_model.h"
#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/xml_document.h"
#include "require.h"

namespace opf_bench {
namespace {

using namespace opf;

// The version the domain library runs, so that files carry every field.
void prepare_framework() {
    static const bool prepared = [] {
        opf_test::ensure_test_framework();
        framework::instance().meta_model().set_version(7);
        framework::instance().meta_model().set_minor_version(22);
        return true;
    }();
    (void)prepared;
}

model* new_model() {
    prepare_framework();
    return framework::instance().create_object(meta_type::model, nullptr)->model();
}

void close_model(model* m) { require(framework::instance().delete_object(m->as_object())); }

// A built model as the files hold it: no history, no non-persistent values.
model* model_to_save(int objects = step_model_objects) {
    model* m = new_model();
    build_tables_and_columns(*m, objects, false);
    m->clear_history();
    m->reset_modified();
    return m;
}

std::string binary_file(const std::string& folder) { return folder + "/model.nbx"; }
std::string xml_file(const std::string& folder) { return folder + "/model.xml"; }
std::string large_binary_file(const std::string& folder) { return folder + "/model_500k.nbx"; }

std::string read_whole_file(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

void write_whole_file(const std::string& path, const std::string& bytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

std::string saved_binary(model& m) {
    binary_output out;
    require(m.write(out, false, 0, false, nullptr));
    return out.take();
}

std::string saved_xml(model& m) {
    std::string text;
    require(m.write_xml_text(text, false, 0, false));
    return text;
}

// --- the plain workloads ---------------------------------------------------

struct plain_object {
    std::uint32_t id = 0;
    std::uint32_t type = 0;
    plain_object* owner = nullptr;
    std::vector<std::pair<std::uint32_t, std::string>> values;
    std::vector<std::unique_ptr<plain_object>> children;
};

std::unique_ptr<plain_object> plain_model() {
    auto root = std::make_unique<plain_object>();
    plain_object* table = nullptr;
    for (int i = 0; i < step_model_objects; ++i) {
        plain_object* owner = i % 10 == 0 ? root.get() : table;
        auto o = std::make_unique<plain_object>();
        o->id = static_cast<std::uint32_t>(i + 2);
        o->type = i % 10 == 0 ? 1 : 2;
        o->owner = owner;
        o->values.reserve(10);
        o->values.emplace_back(0, (i % 10 == 0 ? "TABLE_" : "COL_") + std::to_string(i));
        o->values.emplace_back(1, "A column of the plain model");
        for (std::uint32_t p = 2; p < 10; ++p) o->values.emplace_back(100 + p, std::to_string(i + p));
        if (i % 10 == 0) table = o.get();
        owner->children.push_back(std::move(o));
    }
    return root;
}

class ignoring_handler final : public xercesc::DefaultHandler {};

void sax_parse(const std::string& bytes) {
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
    ignoring_handler handler;
    xercesc::SecurityManager limits;
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &limits);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "model", false);
    // Parses the caller's bytes where they are instead of a copy of them.
    source.setCopyBufToStream(false);
    reader->parse(source);
}

// --- the steps -------------------------------------------------------------

using step_function = std::function<step_figures(const std::string& folder)>;

step_figures build_step(const std::string&) {
    model* m = new_model();
    const step_figures figures =
        measure_step([&] { build_tables_and_columns(*m, step_model_objects, true); }, step_model_objects);
    close_model(m);
    return figures;
}

step_figures undo_step(const std::string&) {
    model* m = new_model();
    build_tables_and_columns(*m, step_model_objects, true);
    const step_figures figures = measure_step([&] { m->undo(); });
    close_model(m);
    return figures;
}

step_figures redo_step(const std::string&) {
    model* m = new_model();
    build_tables_and_columns(*m, step_model_objects, true);
    m->undo();
    const step_figures figures = measure_step([&] { m->redo(); });
    close_model(m);
    return figures;
}

step_figures close_step(const std::string&) {
    model* m = new_model();
    build_tables_and_columns(*m, step_model_objects, true);
    return measure_step([&] { close_model(m); });
}

step_figures save_binary_step(const std::string&) {
    model* m = model_to_save();
    std::string bytes;
    const step_figures figures = measure_step([&] { bytes = saved_binary(*m); });
    benchmark::DoNotOptimize(bytes.data());
    close_model(m);
    return figures;
}

step_figures save_xml_step(const std::string&) {
    model* m = model_to_save();
    std::string text;
    const step_figures figures = measure_step([&] { text = saved_xml(*m); });
    benchmark::DoNotOptimize(text.data());
    close_model(m);
    return figures;
}

step_figures open_binary_step(const std::string& path) {
    const std::string bytes = read_whole_file(path);
    model* opened = new_model();
    const step_figures figures = measure_step([&] {
        binary_input in(std::string_view{bytes});
        require(opened->read(in, nullptr));
    });
    close_model(opened);
    return figures;
}

step_figures open_xml_step(const std::string& folder) {
    const std::string text = read_whole_file(xml_file(folder));
    model* opened = new_model();
    const step_figures figures = measure_step([&] { require(opened->read_xml_text(text)); });
    close_model(opened);
    return figures;
}

// The way XML files were opened before: the tree of the whole document,
// then the model read from it.
step_figures open_xml_tree_step(const std::string& folder) {
    const std::string text = read_whole_file(xml_file(folder));
    model* opened = new_model();
    const step_figures figures = measure_step([&] {
        std::string error;
        const xml_document doc = xml_document::parse(text, error);
        binary_input unused(nullptr, 0);
        require(doc && opened->read(unused, doc.root()));
    });
    close_model(opened);
    return figures;
}

step_figures plain_build_step(const std::string&) {
    std::unique_ptr<plain_object> root;
    const step_figures figures = measure_step([&] { root = plain_model(); }, step_model_objects);
    benchmark::DoNotOptimize(root.get());
    return figures;
}

step_figures plain_free_step(const std::string&) {
    std::unique_ptr<plain_object> root = plain_model();
    return measure_step([&] { root.reset(); });
}

step_figures copy_bytes_step(const std::string& path) {
    const std::string bytes = read_whole_file(path);
    std::string copy;
    const step_figures figures = measure_step([&] { copy = bytes; });
    benchmark::DoNotOptimize(copy.data());
    return figures;
}

step_figures read_file_step(const std::string& path) {
    std::string bytes;
    const step_figures figures = measure_step([&] { bytes = read_whole_file(path); });
    benchmark::DoNotOptimize(bytes.data());
    return figures;
}

step_figures sax_parse_step(const std::string& folder) {
    const std::string text = read_whole_file(xml_file(folder));
    return measure_step([&] { sax_parse(text); });
}

const std::map<std::string, step_function, std::less<>>& step_functions() {
    static const std::map<std::string, step_function, std::less<>> functions{
        {"build", build_step},
        {"undo", undo_step},
        {"redo", redo_step},
        {"close", close_step},
        {"save_binary", save_binary_step},
        {"open_binary", [](const std::string& f) { return open_binary_step(binary_file(f)); }},
        {"open_binary_500k", [](const std::string& f) { return open_binary_step(large_binary_file(f)); }},
        {"save_xml", save_xml_step},
        {"open_xml", open_xml_step},
        {"open_xml_tree", open_xml_tree_step},
        {"plain_build", plain_build_step},
        {"plain_free", plain_free_step},
        {"copy_binary_bytes", [](const std::string& f) { return copy_bytes_step(binary_file(f)); }},
        {"read_binary_file", [](const std::string& f) { return read_file_step(binary_file(f)); }},
        {"read_binary_file_500k", [](const std::string& f) { return read_file_step(large_binary_file(f)); }},
        {"copy_xml_bytes", [](const std::string& f) { return copy_bytes_step(xml_file(f)); }},
        {"sax_parse_xml", sax_parse_step},
        // Not timed: writes the files the open steps read, for running or
        // profiling one of them by hand.
        {"sample_files",
         [](const std::string& f) {
             write_sample_files(f);
             return step_figures{};
         }},
    };
    return functions;
}

}  // namespace

const std::vector<model_step>& model_steps() {
    static const std::vector<model_step> steps{
        {"build", "plain_build"},
        {"undo", "plain_build"},
        {"redo", "plain_build"},
        {"close", "plain_free"},
        {"save_binary", "copy_binary_bytes"},
        {"open_binary", "read_binary_file"},
        {"open_binary_500k", "read_binary_file_500k"},
        {"save_xml", "copy_xml_bytes"},
        {"open_xml", "sax_parse_xml"},
        {"open_xml_tree", "sax_parse_xml"},
    };
    return steps;
}

const std::vector<std::string>& baseline_steps() {
    static const std::vector<std::string> baselines{
        "plain_build",           "plain_free",     "copy_binary_bytes", "read_binary_file",
        "read_binary_file_500k", "copy_xml_bytes", "sax_parse_xml"};
    return baselines;
}

step_figures run_model_step(std::string_view name, const std::string& sample_folder) {
    const auto found = step_functions().find(name);
    if (found == step_functions().end()) throw std::runtime_error("no step named " + std::string(name));
    return found->second(sample_folder);
}

void write_sample_files(const std::string& sample_folder) {
    model* m = model_to_save();
    write_whole_file(binary_file(sample_folder), saved_binary(*m));
    write_whole_file(xml_file(sample_folder), saved_xml(*m));
    close_model(m);
    model* large = model_to_save(large_model_objects);
    write_whole_file(large_binary_file(sample_folder), saved_binary(*large));
    close_model(large);
}

}  // namespace opf_bench
