// The interpreter's global namespace: program units, declarations, named
// items, running the global code of a text, and reset.

#include "interpreter.h"

#include "case_fold.h"
#include "class_instance.h"
#include "stack_guard.h"

namespace qm::vbscript::detail {

std::string foldName(std::string_view name) {
    std::string key;
    appendFolded(name, key);
    return key;
}

Interpreter::Interpreter() : life_(std::make_shared<EngineLife>()) {
    life_->interpreter = this;
    resetState();
}

Interpreter::~Interpreter() {
    resetState();
    life_->interpreter = nullptr;
}

Variant literalValue(const LiteralValue& literal);

namespace {

// Builds the slot layout of one procedure.
void layOut(ProcedureLayout& layout, const ProcedureDecl& decl, ProgramUnit& unit, const ClassInfo* owner) {
    layout.decl = &decl;
    layout.unit = &unit;
    layout.owner = owner;
    layout.hasResult = decl.kind == ProcedureKind::Function || decl.kind == ProcedureKind::PropertyGet;
    auto addSlot = [&layout](const Name& name) {
        layout.nameOfSlot.push_back(name.id);
        layout.keyOfSlot.push_back(name.key);
        return static_cast<std::int32_t>(layout.nameOfSlot.size() - 1);
    };
    if (layout.hasResult) addSlot(decl.name);
    layout.firstParameter = static_cast<std::uint32_t>(layout.nameOfSlot.size());
    for (const Parameter& parameter : decl.parameters) {
        addSlot(parameter.name);
        if (parameter.byVal) layout.anyByVal = true;
    }
    for (const VarDecl* local : decl.locals) {
        // `Dim x` twice is refused by the parser; a Dim of the result name or a
        // parameter names the same slot.
        std::int32_t slot = layout.slotOf(local->name.id);
        if (slot < 0) slot = addSlot(local->name);
        if (local->isArray) layout.initials.push_back({static_cast<std::uint32_t>(slot), local, nullptr});
    }
    layout.constantSlot.assign(layout.nameOfSlot.size(), 0);
    for (const ConstDecl* constant : decl.constants) {
        std::int32_t slot = layout.slotOf(constant->name.id);
        if (slot < 0) {
            slot = addSlot(constant->name);
            layout.constantSlot.push_back(1);
        } else {
            layout.constantSlot[static_cast<std::size_t>(slot)] = 1;
        }
        layout.initials.push_back({static_cast<std::uint32_t>(slot), nullptr, constant});
    }
    layout.slotCount = static_cast<std::uint32_t>(layout.nameOfSlot.size());
}

ClassMember& memberNamed(ClassInfo& info, const Name& name, Visibility visibility) {
    std::int32_t& index = info.memberOfName[name.id];
    if (index < 0) {
        index = static_cast<std::int32_t>(info.members.size());
        info.members.push_back(ClassMember{});
        info.members.back().name = name.text;
        info.members.back().visibility = visibility;
        info.memberByName.emplace(std::string(name.text), index);
    }
    ClassMember& member = info.members[static_cast<std::size_t>(index)];
    // A public accessor makes the member reachable from outside.
    if (visibility == Visibility::Public) member.visibility = Visibility::Public;
    return member;
}

}  // namespace

std::shared_ptr<ProgramUnit> Interpreter::makeUnit(const std::shared_ptr<const Program>& program,
                                                   std::string_view sourceName, bool dynamicNames) {
    auto unit = std::make_shared<ProgramUnit>();
    unit->program = program;
    unit->sourceName = std::string(sourceName);
    unit->dynamicNames = dynamicNames;
    unit->bindings.resize(program->identifierSiteCount());
    unit->memberSites.resize(program->memberSiteCount());
    unit->declarationCount = program->constants().size() + program->variables().size() + program->procedures().size() +
                             program->classes().size();

    for (const ProcedureDecl* decl : program->procedures()) {
        ProcedureLayout& layout = unit->layouts.emplace_back();
        layOut(layout, *decl, *unit, nullptr);
        unit->globalProcedures.push_back(&layout);
    }
    for (const ClassDecl* classDecl : program->classes()) {
        auto info = std::make_unique<ClassInfo>();
        info->decl = classDecl;
        info->unit = unit.get();
        info->memberOfName.assign(program->nameCount(), -1);
        for (const VarDecl* field : classDecl->fields) {
            ClassMember& member = memberNamed(*info, field->name, field->visibility);
            member.field = static_cast<std::int32_t>(info->fields.size());
            info->fields.push_back(field);
        }
        for (const ConstDecl* constant : classDecl->constants) {
            ClassMember& member = memberNamed(*info, constant->name, constant->visibility);
            member.constant = &info->constants.emplace_back(literalValue(constant->value));
        }
        for (const ProcedureDecl* decl : classDecl->procedures) {
            ProcedureLayout& layout = unit->layouts.emplace_back();
            layOut(layout, *decl, *unit, info.get());
            ClassMember& member = memberNamed(*info, decl->name, decl->visibility);
            switch (decl->kind) {
            case ProcedureKind::Sub:
            case ProcedureKind::Function: member.method = &layout; break;
            case ProcedureKind::PropertyGet: member.get = &layout; break;
            case ProcedureKind::PropertyLet: member.let = &layout; break;
            case ProcedureKind::PropertySet: member.set = &layout; break;
            }
            if (decl == classDecl->defaultMember) info->defaultMember = info->memberOfName[decl->name.id];
            if (decl == classDecl->initialize) info->initialize = &layout;
            if (decl == classDecl->terminate) info->terminate = &layout;
        }
        unit->classes.push_back(std::move(info));
    }
    return unit;
}

std::shared_ptr<ProgramUnit> Interpreter::unitFor(const std::shared_ptr<const Program>& program,
                                                  std::string_view sourceName, bool dynamicNames) {
    if (dynamicNames) {
        std::shared_ptr<ProgramUnit> unit = dynamicUnits_.find(program.get());
        if (unit != nullptr) {
            unit->sourceName = std::string(sourceName);
            return unit;
        }
        unit = makeUnit(program, sourceName, true);
        dynamicUnits_.insert(unit);
        return unit;
    }
    const auto found = units_.find(program.get());
    if (found != units_.end()) {
        // A template comes back under the name it had.
        if (found->second->sourceName != sourceName) found->second->sourceName.assign(sourceName);
        return found->second;
    }
    auto unit = makeUnit(program, sourceName, false);
    units_.emplace(program.get(), unit);
    return unit;
}

GlobalEntry& Interpreter::globalSlot(std::string_view key, std::string_view text) {
    auto it = globals_.find(key);
    if (it == globals_.end()) {
        it = globals_.emplace(std::string(key), GlobalEntry{}).first;
        ++globalNames_;
        it->second.hidesBuiltin = namesBuiltin(key, text);
        it->second.present = false;  // defined just below
    }
    return define(it->second, text);
}

GlobalEntry& Interpreter::define(GlobalEntry& entry, std::string_view text, const ProcedureLayout* procedure) {
    if (!entry.present) {
        // New, or taken away by resetToBaseline(), which left its last
        // definition: kept when the caller defines it as that very procedure
        // again (laid out once per program, so the same pointer is the same
        // code), otherwise back to a new entry's state.
        if (procedure == nullptr || entry.kind != GlobalEntry::Kind::Procedure || entry.procedure != procedure) {
            entry.kind = GlobalEntry::Kind::Variable;
            entry.procedure = nullptr;
            entry.classInfo = nullptr;
            entry.unit.reset();
        }
        entry.present = true;
        // Kept from the last definition: mostly spelt the same.
        if (entry.name != text) entry.name.assign(text);
        // Only a name that a site may have bound to a built-in changes what
        // such a site means.
        if (entry.hidesBuiltin) ++generation_;
        if (baselineMarked_) transientGlobals_.push_back(&entry);
    } else if (entry.baseline) {
        // Every caller defines the name anew.
        baselineChanged_ = true;
    }
    return entry;
}

// Absent, its value gone; what defined it stays for define() to tell whether
// the next definition is the same (the same templates define the same
// procedures run after run), and the name keeps its storage.
void Interpreter::takeAway(GlobalEntry& entry) noexcept {
    if (!entry.value.isEmpty()) entry.value = Variant();
    entry.namedItemFlags = 0;
    entry.baseline = false;
    entry.present = false;
}

GlobalEntry* Interpreter::findGlobal(std::string_view name) {
    // The host asks by name for every event it fires, the same few names run
    // after run: a name asked before, spelt the same, finds its entry without
    // folding (entries never move while the globals live; whether the name is
    // defined now is the entry's to tell).
    if (askedNamesOf_ == globalsLife_) {
        for (const AskedName& asked : askedNames_) {
            if (asked.entry != nullptr && asked.text == name) return asked.entry->present ? asked.entry : nullptr;
        }
    } else {
        for (AskedName& asked : askedNames_) asked.entry = nullptr;
        askedNamesOf_ = globalsLife_;
    }
    foldBuffer_.clear();
    appendFolded(name, foldBuffer_);
    const auto found = globals_.find(std::string_view(foldBuffer_));
    if (found == globals_.end()) return nullptr;
    AskedName& asked = askedNames_[nextAskedName_];
    nextAskedName_ = (nextAskedName_ + 1) % askedNames_.size();
    asked.text.assign(name);
    asked.entry = &found->second;
    return found->second.present ? &found->second : nullptr;
}

const EventSite* Interpreter::eventSite(std::string_view item, std::string_view event) {
    EventSite* site = nullptr;
    for (EventSite& kept : eventSites_) {
        if (kept.item == item && kept.event == event) {
            site = &kept;
            break;
        }
    }
    if (site == nullptr) {
        if (eventSites_.size() == kEventSites) return nullptr;
        site = &eventSites_.emplace_back();
        site->item.assign(item);
        site->event.assign(event);
        site->handlerName = site->item + '_' + site->event;
    }
    if (site->resolvedAt != globalNames_) {
        // Entries, present or not: whether each is defined now is checked
        // where the event fires.
        const auto entryNamed = [this](std::string_view name) -> GlobalEntry* {
            const auto found = globals_.find(std::string_view(foldName(name)));
            return found == globals_.end() ? nullptr : &found->second;
        };
        site->source = entryNamed(site->item);
        site->handler = entryNamed(site->handlerName);
        site->resolvedAt = globalNames_;
    }
    return site;
}

void Interpreter::defineDeclarations(const std::shared_ptr<ProgramUnit>& unit) {
    const Program& program = *unit->program;
    // The same templates are defined again after every return to the
    // baseline: the entries found the first time are kept with the unit
    // (entries never move while the globals live).
    ProgramUnit& u = *unit;
    const bool known = u.declaredEntriesOf == globalsLife_ && u.declaredEntries.size() == u.declarationCount;
    if (!known) {
        u.declaredEntries.clear();
        u.declaredEntriesOf = globalsLife_;
    }
    std::size_t next = 0;
    auto entryOf = [&](const Name& name) -> GlobalEntry& {
        if (known) return define(*u.declaredEntries[next++], name.text);
        GlobalEntry& entry = globalSlot(name.key, name.text);
        u.declaredEntries.push_back(&entry);
        return entry;
    };
    for (const ConstDecl* constant : program.constants()) {
        GlobalEntry& entry = entryOf(constant->name);
        entry.kind = GlobalEntry::Kind::Constant;
        entry.value = literalValue(constant->value);
    }
    for (const VarDecl* variable : program.variables()) {
        GlobalEntry& entry = entryOf(variable->name);
        // A variable declared again by a later text keeps its value.
        if (entry.kind == GlobalEntry::Kind::Variable && !entry.value.isEmpty()) continue;
        entry.kind = GlobalEntry::Kind::Variable;
        entry.procedure = nullptr;
        entry.classInfo = nullptr;
        if (variable->isArray) {
            if (variable->upperBounds.empty()) {
                entry.value = Variant::ofArray(automation::VariantArray());
            } else {
                std::vector<automation::ArrayBound> bounds;
                for (std::int32_t upper : variable->upperBounds) bounds.push_back({0, upper + 1});
                entry.value = Variant::ofArray(automation::VariantArray(std::move(bounds), true));
            }
        }
    }
    for (std::size_t i = 0; i < unit->globalProcedures.size(); ++i) {
        const ProcedureLayout* layout = unit->globalProcedures[i];
        GlobalEntry& entry =
            known ? define(*u.declaredEntries[next++], layout->decl->name.text, layout) : entryOf(layout->decl->name);
        // Defined as this procedure already (a procedure's value stays Empty).
        if (entry.kind == GlobalEntry::Kind::Procedure && entry.procedure == layout) continue;
        entry.kind = GlobalEntry::Kind::Procedure;
        entry.value = Variant();
        entry.procedure = layout;
        entry.classInfo = nullptr;
        entry.unit = unit;
    }
    for (const auto& info : unit->classes) {
        GlobalEntry& entry = entryOf(info->decl->name);
        entry.kind = GlobalEntry::Kind::Class;
        entry.value = Variant();
        entry.procedure = nullptr;
        entry.classInfo = info.get();
        entry.unit = unit;
    }
}

void Interpreter::runGlobalText(const std::shared_ptr<const Program>& program, std::string_view sourceName) {
    if (depth_ == 0) stackLimit_ = stackLimit();
    struct Running {
        std::int32_t& count;
        explicit Running(std::int32_t& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(globalCodeRuns_);
    const std::shared_ptr<ProgramUnit> unit = unitFor(program, sourceName, false);
    defineDeclarations(unit);
    Frame frame;
    frame.unit = unit.get();
    runFrameBody(frame, program->body());
}

Variant Interpreter::evaluateGlobal(std::string_view expression) {
    static const std::string kSourceName = "eval";
    return runEvalIn(expression, nullptr, kSourceName);
}

void Interpreter::runFrameBody(Frame& frame, StmtList body) {
    frame.withObjects.resize(static_cast<std::size_t>(frame.unit->program->withSlots()));
    execBlock(body, frame);
}

void Interpreter::defineNamedItem(std::string_view name, DispatchPtr object, std::uint32_t flags) {
    const std::string key = foldName(name);
    GlobalEntry& entry = globalSlot(key, name);
    entry.kind = GlobalEntry::Kind::Object;
    entry.value = Variant::ofObject(std::move(object));
    entry.procedure = nullptr;
    entry.classInfo = nullptr;
    entry.unit.reset();
    entry.namedItemFlags = flags;
}

Variant Interpreter::callGlobalProcedure(const GlobalEntry& entry, Arguments arguments) {
    return invokeProcedure(*entry.procedure, nullptr, arguments);
}

void Interpreter::resetState() {
    // Release the script's variables first while every entry still exists, so
    // that a Class_Terminate running now finds the globals and named items it
    // uses. Terminate code may store new objects; a few rounds release those
    // too. The host's named items go last.
    runPendingTerminatorsToTheEnd();
    for (int round = 0; round < 4; ++round) {
        std::vector<Variant> released;
        for (auto& [key, entry] : globals_) {
            if (entry.kind == GlobalEntry::Kind::Object || entry.value.isEmpty()) continue;
            released.push_back(std::move(entry.value));
            entry.value = Variant();
        }
        if (released.empty()) break;
        released.clear();
    }
    std::vector<Variant> namedItems;
    for (auto& [key, entry] : globals_) {
        if (entry.kind == GlobalEntry::Kind::Object) namedItems.push_back(std::move(entry.value));
        entry.value = Variant();
    }
    namedItems.clear();
    runPendingTerminatorsToTheEnd();
    // Code that outlives this point (objects held by the host) must not run.
    ++life_->epoch;
    globals_.clear();
    ++globalsLife_;
    ++globalNames_;
    units_.clear();
    dynamicUnits_.clear();
    ++generation_;
    baselineMarked_ = false;
    baselineChanged_ = false;
    transientGlobals_.clear();
    err.clear();
    errObject_ = makeErrObject(*this);
    errEntry_ = &globalSlot("err", "Err");
    errEntry_->kind = GlobalEntry::Kind::Object;
    errEntry_->value = Variant::ofObject(errObject_);
}

bool Interpreter::markBaseline() {
    if (runningCode()) return false;
    for (const auto& [key, entry] : globals_) {
        if (entry.present && entry.kind == GlobalEntry::Kind::Variable) return false;
    }
    for (auto& [key, entry] : globals_) entry.baseline = entry.present;
    baselineMarked_ = true;
    baselineChanged_ = false;
    transientGlobals_.clear();
    return true;
}

bool Interpreter::resetToBaseline() {
    if (!baselineMarked_ || baselineChanged_ || runningCode()) return false;
    // As resetState(): the script's values go first, while every name still
    // exists, in a few rounds for what terminators store anew.
    runPendingTerminatorsToTheEnd();
    for (int round = 0; round < 4; ++round) {
        std::vector<Variant> released;
        // By index: a terminator may define further globals.
        for (std::size_t i = 0; i < transientGlobals_.size(); ++i) {
            GlobalEntry& entry = *transientGlobals_[i];
            if (!entry.present || entry.value.isEmpty()) continue;
            released.push_back(std::move(entry.value));
            entry.value = Variant();
        }
        if (released.empty()) break;
        released.clear();
    }
    runPendingTerminatorsToTheEnd();
    if (baselineChanged_) return false;
    ++life_->epoch;
    // The laid-out programs stay; their sites bound to a global that goes
    // find it absent and look again.
    for (GlobalEntry* entry : transientGlobals_) takeAway(*entry);
    transientGlobals_.clear();
    err.clear();
    // The Err object holds no state of its own: one that nothing but this
    // engine holds (the interpreter and its entry) is as good as a new one.
    const Variant& errValue = errEntry_->value;
    const bool errHeldElsewhere =
        errObject_->referenceCount() != 2 || !errValue.isObject() || errValue.object().get() != errObject_.get();
    if (errHeldElsewhere) {
        errObject_ = makeErrObject(*this);
        errEntry_->value = Variant::ofObject(errObject_);
    }
    runtime_.random = runtime::RandomNumberGenerator();
    deadline.reset();
    deadlineKind = DeadlineKind::Script;
    return true;
}

}  // namespace qm::vbscript::detail
