#include "tables/rule_run_memo.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "opf/model.h"
#include "opf/object.h"

namespace nbx::NBXPropertyDependency {
namespace {

// A run asks about one model and mostly one or two datatypes; a datatype
// beyond the slots is computed each time.
constexpr std::size_t remembered_datatypes = 8;
// The flags a column's rules read between two changes: a dozen at most.
constexpr std::size_t remembered_reads = 16;

// A value read from an object while the model's stamp was `stamp`; the
// datatype's read keeps the built-in type it resolves to beside it.
struct kept_read {
    const opf::object* o = nullptr;
    std::uint32_t property_id = 0;
    bool flag = false;
    opf::object* datatype = nullptr;
    opf::object* builtin = nullptr;
    bool builtin_known = false;
};

// Where a property's read was last found or kept, by property id modulo
// the slots: a hint, true only while the entry there still holds that read.
constexpr std::size_t read_hints = 64;

// The reads of objects of one model at one change stamp; taken in turn
// once all are used.
struct kept_reads {
    const opf::model* model = nullptr;
    std::uint64_t stamp = 0;
    std::size_t count = 0;
    std::size_t next = 0;
    // Moves whenever the reads are dropped for a change (a mark that only
    // moves the stamp keeps them, and the epoch).
    std::uint64_t epoch = 0;
    std::array<kept_read, remembered_reads> reads{};
    // A column's rules ask the same few reads of one column over and over,
    // each found here after a walk over up to all the others; the hint is
    // looked at first and, since the entry it names is compared, is never
    // trusted beyond what that entry holds (drops and replacements move
    // entries without telling it).
    std::array<std::uint8_t, read_hints> hint{};

    // The reads still true for the object's model as it is now: those kept
    // at another stamp or of another model are dropped.
    void bring_up_to(const opf::model* m, std::uint64_t now) {
        if (model == m && stamp == now) return;
        model = m;
        stamp = now;
        count = 0;
        next = 0;
        ++epoch;
    }
    kept_read* find(const opf::object* o, std::uint32_t property_id) {
        std::uint8_t& hinted = hint[property_id % read_hints];
        if (hinted < count && reads[hinted].o == o && reads[hinted].property_id == property_id) return &reads[hinted];
        for (std::size_t i = 0; i < count; ++i) {
            if (reads[i].o == o && reads[i].property_id == property_id) {
                hinted = static_cast<std::uint8_t>(i);
                return &reads[i];
            }
        }
        return nullptr;
    }
    kept_read& keep(const kept_read& read) {
        std::size_t at = next;
        if (count < remembered_reads) {
            at = count++;
        } else {
            next = (next + 1) % remembered_reads;
        }
        reads[at] = read;
        hint[read.property_id % read_hints] = static_cast<std::uint8_t>(at);
        return reads[at];
    }
    // Every read of the property, of whichever object, is dropped; the
    // others keep their places.
    void drop(std::uint32_t property_id) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (reads[i].property_id != property_id) reads[kept++] = reads[i];
        count = kept;
        if (next >= count) next = 0;
    }
};

// The datatype is kept among the flags under a property id no flag has.
constexpr std::uint32_t datatype_read = 0;
// The property the datatype is read from.
constexpr std::uint32_t datatype_property = 236;

struct rule_run_state {
    int depth = 0;
    const opf::model* kind_model = nullptr;
    std::uint32_t kind = 0;
    std::size_t datatypes = 0;
    std::array<const opf::object*, remembered_datatypes> datatype{};
    std::array<opf::object*, remembered_datatypes> builtin{};
    std::size_t types = 0;
    std::array<builtin_type_facts, remembered_datatypes> facts{};
    kept_reads reads;
    // The read of the marked property of the object a mark last dropped,
    // with the stamp the mark left and the reads' epoch then: a lift that
    // leaves the property reading as it did (runMarkTakenBack) keeps it
    // again.
    struct dropped_read {
        kept_read read;
        bool held = false;
        std::uint64_t stamp = 0;
        std::uint64_t epoch = 0;
    } dropped;
    // The object whose built-in type was asked last, and that type, for as
    // long as the reads it came with stay: a column's every decision asks
    // it, and the column's flags and the model's kind, a few dozen in a row
    // with only marks between them; each look-up among the reads, and each
    // question to the object for its model, cost more than the question.
    struct last_builtin {
        const opf::object* o = nullptr;
        const opf::model* m = nullptr;
        std::uint64_t epoch = 0;
        opf::object* builtin = nullptr;
        // The run's facts of that type, found on the first question about
        // them (its slot stays the type's until the run ends).
        builtin_type_facts* facts = nullptr;
    } last;
    // A bit for every property whose flag a run has asked, kept for the
    // thread's life: a mark of one of them may change a kept read.
    std::vector<std::uint64_t> asked;

    // Whether the object is the one asked last and the reads kept with it
    // still hold: it is then in the reads' model, and asking the model for
    // its stamp is the only question left.
    bool holdsLast(const opf::object* o) const {
        return depth != 0 && o != nullptr && o == last.o && last.m == reads.model && last.epoch == reads.epoch &&
               reads.stamp == last.m->change_stamp();
    }

    void noteAsked(std::uint32_t property_id) {
        const std::size_t word = property_id / 64;
        if (word >= asked.size()) asked.resize(word + 1, 0);
        asked[word] |= std::uint64_t{1} << (property_id % 64);
    }
    bool wasAsked(std::uint32_t property_id) const {
        const std::size_t word = property_id / 64;
        return word < asked.size() && (asked[word] >> (property_id % 64) & 1u) != 0;
    }

    // The end of the outermost run: the counts go back to none; the facts'
    // slots keep their text until taken again, which spares the end of
    // every run a pass over all of them.
    void forget() {
        kind_model = nullptr;
        datatypes = 0;
        types = 0;
        reads.model = nullptr;
        reads.count = 0;
        reads.next = 0;
        ++reads.epoch;
        last = last_builtin{};
    }
};

// The calling thread's state, on the heap and made on the thread's first
// question: a plain thread-local word, read at a fixed offset from the
// thread pointer (initial-exec), where the state as a thread-local object
// of its own took a call into the loader and a guard on every question
// (rules ask millions of them in a large edit). The library is loaded with
// the program (its users link it), and a word fits the static room the
// loader keeps for libraries opened later.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local rule_run_state* rule_run_now = nullptr;

struct rule_run_owner {
    std::unique_ptr<rule_run_state> state;
    ~rule_run_owner() { rule_run_now = nullptr; }
};

[[gnu::noinline]] rule_run_state& makeRuleRunState() {
    thread_local rule_run_owner owner;
    owner.state = std::make_unique<rule_run_state>();
    rule_run_now = owner.state.get();
    return *rule_run_now;
}

rule_run_state& runState() {
    rule_run_state* state = rule_run_now;
    return state != nullptr ? *state : makeRuleRunState();
}

// The kept read of the object in its model `m`, or after `read` the value
// it gives, kept when the read changed nothing (a read never should). The
// kept entry is handed out to be completed (null when not kept): valid until
// the next question.
template <class Read>
kept_read* kept_or_read(rule_run_state& run, opf::model* m, const opf::object* o, std::uint32_t property_id, Read read,
                        kept_read& fresh) {
    const std::uint64_t before = m->change_stamp();
    run.reads.bring_up_to(m, before);
    if (kept_read* kept = run.reads.find(o, property_id)) return kept;
    fresh = read();
    fresh.o = o;
    fresh.property_id = property_id;
    if (m->change_stamp() == before) return &run.reads.keep(fresh);
    return nullptr;
}

}  // namespace

rule_run::rule_run() { ++runState().depth; }

rule_run::~rule_run() {
    rule_run_state& run = runState();
    if (--run.depth == 0) run.forget();
}

std::uint32_t runDatabaseKind(const opf::object* o, std::uint32_t (*compute)(const opf::object*)) {
    rule_run_state& run = runState();
    if (run.holdsLast(o) && run.kind_model == run.last.m) return run.kind;
    const opf::model* m = o != nullptr ? o->model() : nullptr;
    if (run.depth == 0 || m == nullptr) return compute(o);
    if (run.kind_model != m) {
        run.kind = compute(o);
        run.kind_model = m;
    }
    return run.kind;
}

opf::object* runBuiltinType(const opf::object* datatype, opf::object* (*compute)(const opf::object*)) {
    rule_run_state& run = runState();
    if (run.depth == 0 || datatype == nullptr) return compute(datatype);
    for (std::size_t i = 0; i < run.datatypes; ++i)
        if (run.datatype[i] == datatype) return run.builtin[i];
    opf::object* builtin = compute(datatype);
    if (run.datatypes < remembered_datatypes) {
        run.datatype[run.datatypes] = datatype;
        run.builtin[run.datatypes] = builtin;
        ++run.datatypes;
    }
    return builtin;
}

const std::string& builtin_type_facts::learnName(std::string (*compute)(const opf::object*)) {
    name_ = compute(type_);
    name_known_ = true;
    return name_;
}

int builtin_type_facts::learnNameCode(std::string (*name_of)(const opf::object*), int (*code_of)(const std::string&)) {
    name_code_ = code_of(name(name_of));
    name_code_known_ = true;
    return name_code_;
}

const std::optional<NBXMetaDatatype>& builtin_type_facts::learnEntry(
    std::optional<NBXMetaDatatype> (*compute)(const opf::object*)) {
    entry_ = compute(type_);
    entry_known_ = true;
    return entry_;
}

builtin_type_facts* runBuiltinTypeFacts(const opf::object* builtin) {
    rule_run_state& run = runState();
    if (run.depth == 0 || builtin == nullptr) return nullptr;
    for (std::size_t i = 0; i < run.types; ++i)
        if (run.facts[i].type() == builtin) return &run.facts[i];
    if (run.types == remembered_datatypes) return nullptr;
    run.facts[run.types] = builtin_type_facts(builtin);
    return &run.facts[run.types++];
}

builtin_type_facts* runLastBuiltinTypeFacts(const opf::object* o) {
    rule_run_state& run = runState();
    if (!run.holdsLast(o) || run.last.builtin == nullptr) return nullptr;
    if (run.last.facts == nullptr) run.last.facts = runBuiltinTypeFacts(run.last.builtin);
    return run.last.facts;
}

bool runFlag(const opf::object* o, std::uint32_t property_id, bool (*read)(const opf::object*, std::uint32_t)) {
    rule_run_state& run = runState();
    if (property_id != datatype_read && run.holdsLast(o))
        if (const kept_read* kept = run.reads.find(o, property_id)) return kept->flag;
    opf::model* m = run.depth != 0 && o != nullptr ? o->model() : nullptr;
    if (m == nullptr || property_id == datatype_read) return read(o, property_id);
    run.noteAsked(property_id);
    kept_read fresh;
    const kept_read* kept = kept_or_read(
        run, m, o, property_id,
        [&] {
            kept_read value;
            value.flag = read(o, property_id);
            return value;
        },
        fresh);
    return kept != nullptr ? kept->flag : fresh.flag;
}

namespace {

kept_read* keptDatatype(rule_run_state& run, opf::model* m, const opf::object* o,
                        opf::object* (*read)(const opf::object*), kept_read& fresh) {
    return kept_or_read(
        run, m, o, datatype_read,
        [&] {
            kept_read value;
            value.datatype = read(o);
            return value;
        },
        fresh);
}

}  // namespace

opf::object* runDatatype(const opf::object* o, opf::object* (*read)(const opf::object*)) {
    rule_run_state& run = runState();
    opf::model* m = run.depth != 0 && o != nullptr ? o->model() : nullptr;
    if (m == nullptr) return read(o);
    kept_read fresh;
    const kept_read* kept = keptDatatype(run, m, o, read, fresh);
    return kept != nullptr ? kept->datatype : fresh.datatype;
}

opf::object* runBuiltinTypeOf(const opf::object* o, opf::object* (*read)(const opf::object*),
                              opf::object* (*resolve)(const opf::object*)) {
    rule_run_state& run = runState();
    // The reads still hold it while their epoch is the same and the model
    // has not moved past their stamp (which follows the marks they survive).
    if (run.holdsLast(o)) return run.last.builtin;
    opf::model* m = run.depth != 0 && o != nullptr ? o->model() : nullptr;
    if (m == nullptr) return runBuiltinType(read(o), resolve);
    kept_read fresh;
    kept_read* kept = keptDatatype(run, m, o, read, fresh);
    if (kept == nullptr) return runBuiltinType(fresh.datatype, resolve);
    opf::object* builtin = kept->builtin;
    if (!kept->builtin_known) {
        builtin = runBuiltinType(kept->datatype, resolve);
        // The walk reads the Types, which could have asked the memo in turn:
        // the answer joins the entry if it is still there.
        kept_read* again = run.reads.find(o, datatype_read);
        if (again == nullptr) return builtin;
        again->builtin = builtin;
        again->builtin_known = true;
    }
    // Only an answer the reads hold at the model's stamp now.
    if (run.reads.model == m && run.reads.stamp == m->change_stamp()) run.last = {o, m, run.reads.epoch, builtin};
    return builtin;
}

void runMarkChanged(const opf::object* o, std::uint32_t property_id) {
    rule_run_state& run = runState();
    if (run.depth == 0 || o == nullptr || run.reads.count == 0) return;
    // The column asked last is in the model it was asked in: a mark of one
    // of its properties spares the question.
    const opf::model* m = o == run.last.o && run.last.m == run.reads.model ? run.last.m : o->model();
    if (m == nullptr || run.reads.model != m) return;
    // Stamps come from one sequence for the whole process: the next one is
    // this mark's, so nothing else changed anywhere since the reads.
    const std::uint64_t now = m->change_stamp();
    if (now != run.reads.stamp + 1 || property_id == datatype_property) return;
    // The mark changes what the property reads, on the object and on those
    // inheriting from it: those reads go, the others stay.
    if (run.wasAsked(property_id)) {
        run.dropped.held = false;
        if (const kept_read* own = run.reads.find(o, property_id)) run.dropped = {*own, true, now, run.reads.epoch};
        run.reads.drop(property_id);
    }
    run.reads.stamp = now;
}

void runMarkTakenBack(const opf::object* o, std::uint32_t property_id) {
    rule_run_state& run = runState();
    rule_run_state::dropped_read& dropped = run.dropped;
    if (run.depth == 0 || !dropped.held || dropped.read.o != o || dropped.read.property_id != property_id) return;
    dropped.held = false;
    // Only while nothing has changed since the mark dropped it, and no read
    // since has kept the property again.
    if (run.reads.epoch != dropped.epoch || run.reads.stamp != dropped.stamp || run.reads.model == nullptr ||
        run.reads.model->change_stamp() != dropped.stamp || run.reads.find(o, property_id) != nullptr)
        return;
    (void)run.reads.keep(dropped.read);
}

}  // namespace nbx::NBXPropertyDependency
