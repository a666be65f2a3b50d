// Values are made and deleted in great numbers and of many sizes, on any
// thread: each keeps its own memory (no two live values share bytes), and
// every way of making one (new, over-aligned classes, placement new) gets
// memory it can use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "objects/object_impl.h"
#include "objects/property_store.h"
#include "opf/guid.h"
#include "opf/large_blocks.h"
#include "opf/property.h"
#include "values/value_pool.h"

#if OPF_VALUE_POOL_HEAP_ONLY
#include "support/sanitizer_allocator.h"
#endif

namespace {

using namespace opf;

// A value of every size the framework makes, each told apart by `n`.
using value_maker = std::function<abstract_property*(int n)>;

std::vector<value_maker> makers_of_every_size() {
    return {
        [](int n) { return new bool_property(n % 2 == 0); },
        [](int n) { return new short_property(static_cast<std::int16_t>(n % 30000)); },
        [](int n) { return new int_property(n); },
        [](int n) { return new double_property(n * 0.25); },
        [](int n) { return new long_long_property(n * 1000003LL); },
        [](int n) { return new string_property("s" + std::to_string(n)); },
        [](int n) { return new string_property("a text longer than any inline string " + std::to_string(n)); },
        [](int n) {
            guid g;
            g.data1 = static_cast<std::uint32_t>(n);
            return new model_id_property(g);
        },
        [](int n) {
            return new id_map_property(id_map{{static_cast<std::uint32_t>(n), 7}});
        },
        [](int n) {
            auto* v = new vector_property();
            v->push_back(new int_property(n));
            v->push_back(new string_property(std::to_string(n)));
            return v;
        },
    };
}

struct made_value {
    std::unique_ptr<abstract_property> value;
    std::string text;  // its text form when it was made
};

std::vector<made_value> make_values(int count, int first_n) {
    const std::vector<value_maker> makers = makers_of_every_size();
    std::vector<made_value> made;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<abstract_property> v(makers[i % makers.size()](first_n + i));
        std::string text = v->as_string();
        made.push_back({std::move(v), std::move(text)});
    }
    return made;
}

void expect_unchanged(const std::vector<made_value>& made) {
    for (const made_value& m : made) {
        if (m.value) {
            ASSERT_EQ(m.value->as_string(), m.text);
        }
    }
}

TEST(ValueMemory, ValuesOfEverySizeKeepTheirOwnMemoryThroughReuse) {
    std::vector<made_value> made = make_values(20000, 0);
    // Every other value goes; the values made next take their memory, and
    // none may land on a value still alive.
    for (std::size_t i = 0; i < made.size(); i += 2) made[i].value.reset();
    std::vector<made_value> more = make_values(20000, 100000);
    expect_unchanged(made);
    expect_unchanged(more);

    // Copies made from the survivors are equal to them and independent.
    std::vector<std::unique_ptr<abstract_property>> copies;
    for (const made_value& m : made)
        if (m.value) copies.emplace_back(m.value->clone());
    more.clear();
    std::size_t at = 0;
    for (const made_value& m : made) {
        if (m.value) {
            EXPECT_TRUE(copies[at++]->equals(m.value.get()));
        }
    }
}

TEST(ValueMemory, ValuesMadeOnOneThreadAreDeletedOnAnother) {
    std::vector<made_value> made = make_values(5000, 0);
    std::vector<made_value> kept = make_values(5000, 50000);
    // A thread deletes values it did not make, makes its own and ends with
    // some of them still alive; another thread deletes those.
    std::vector<made_value> from_first_thread;
    std::thread first([&] {
        made.clear();
        from_first_thread = make_values(5000, 200000);
        std::vector<made_value> scratch = make_values(3000, 300000);
    });
    first.join();
    expect_unchanged(from_first_thread);
    std::thread second([&] { from_first_thread.clear(); });
    second.join();
    // The memory given back by the ended threads serves new values here.
    std::vector<made_value> after = make_values(20000, 400000);
    expect_unchanged(kept);
    expect_unchanged(after);
}

// A value class of another library that asks for a wide alignment.
class alignas(64) wide_value final : public abstract_property {
public:
    explicit wide_value(int n) : n_(n) {}
    abstract_property* clone() const override { return new wide_value(n_); }
    bool equals(const abstract_property* other) const override {
        const auto* w = dynamic_cast<const wide_value*>(other);
        return w && w->n_ == n_;
    }
    void to_string(std::string& out) const override { out = std::to_string(n_); }
    void from_string(const std::string& text) override { n_ = std::stoi(text); }
    void write_xml(xml_element*, std::uint32_t) const override {}
    bool read_xml(const xml_element*, std::uint32_t, fixup_list&, object*) override { return true; }
    void write(binary_output&) const override {}
    bool read(binary_input&, fixup_list*, object*) override { return true; }

private:
    int n_;
};

TEST(ValueMemory, OverAlignedValueClassesGetTheirAlignment) {
    std::vector<std::unique_ptr<abstract_property>> values;
    for (int i = 0; i < 100; ++i) {
        values.emplace_back(new wide_value(i));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.back().get()) % 64, 0U);
    }
    std::unique_ptr<abstract_property> copy(values[42]->clone());
    EXPECT_TRUE(copy->equals(values[42].get()));
    EXPECT_EQ(copy->as_string(), "42");
}

TEST(ValueMemory, PlacementNewBuildsAValueInTheCallersMemory) {
    alignas(string_property) unsigned char room[sizeof(string_property)];
    auto* v = new (room) string_property("placed");
    EXPECT_EQ(static_cast<void*>(v), static_cast<void*>(room));
    EXPECT_EQ(v->as_string(), "placed");
    v->~string_property();
}

// Blocks from the pool of every size it serves and a little beyond, and
// arrays of a container growing through those sizes, each filled with a
// pattern of its own: after half of them went back and new ones took their
// memory, none may have been written over.
TEST(ValueMemory, PooledBlocksAndArraysKeepTheirOwnMemoryThroughReuse) {
    struct pooled_block {
        std::size_t size;
        unsigned char* block;
    };
    const auto fill = [](pooled_block b, int n) { std::memset(b.block, n & 0xFF, b.size); };
    const auto intact = [](pooled_block b, int n) {
        for (std::size_t i = 0; i < b.size; ++i)
            if (b.block[i] != static_cast<unsigned char>(n & 0xFF)) return false;
        return true;
    };
    std::vector<pooled_block> blocks;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t size = 1; size <= value_pool::largest_pooled_size + 16; ++size) {
            pooled_block b{size, static_cast<unsigned char*>(value_pool::allocate(size, value_pool::area::values))};
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b.block) % 8, 0U) << size;
            fill(b, static_cast<int>(blocks.size()));
            blocks.push_back(b);
        }
        // Every other block goes back; the next round takes their memory.
        for (std::size_t i = 0; i < blocks.size(); i += 2) {
            if (blocks[i].block == nullptr) continue;
            value_pool::release(blocks[i].block, blocks[i].size, value_pool::area::values);
            blocks[i].block = nullptr;
        }
    }
    std::vector<std::vector<std::uint64_t, pooled_allocator<std::uint64_t, value_pool::area::values>>> arrays(200);
    for (std::uint64_t n = 0; n < 64; ++n)
        for (std::size_t a = 0; a < arrays.size(); ++a) arrays[a].push_back(a * 1000 + n);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].block != nullptr) {
            EXPECT_TRUE(intact(blocks[i], static_cast<int>(i))) << blocks[i].size;
        }
    }
    for (std::size_t a = 0; a < arrays.size(); ++a)
        for (std::uint64_t n = 0; n < 64; ++n) ASSERT_EQ(arrays[a][n], a * 1000 + n);
    for (pooled_block& b : blocks)
        if (b.block != nullptr) value_pool::release(b.block, b.size, value_pool::area::values);
}

// A walk over many objects reading one property of each reaches an object,
// its store of values and the value, a cache miss each: the objects area
// keeps an object and its store one behind the other, and the objects made
// in turn after each other, however many values are made between them; the
// values are cut elsewhere. The pool is reached directly here, so a
// sanitizer build checks its layout too; there the classes themselves take
// the general heap.
TEST(ValueMemory, ObjectsAndTheirStoresAreCutTogetherApartFromValues) {
    using value_pool::area;
    constexpr std::size_t object_size = sizeof(object_impl);
    constexpr std::size_t values_per_object = 12;
    constexpr std::size_t store_size = values_per_object * sizeof(property_store::value_type);
    constexpr std::size_t value_size = sizeof(string_property);
    // A thread of its own starts in chunks of its own, away from the
    // blocks the program's other tests hold and freed.
    std::thread([&] {
        // The classes' own memory: an object, a value made next, then the
        // object's store as a file's read reserves it.
        {
            void* object_block = object_impl::operator new(object_size);
            std::unique_ptr<abstract_property> value(new string_property("first"));
            property_store store;
            store.reserve(values_per_object);
            store[1] = std::move(value);
            const auto* store_block = reinterpret_cast<const char*>(&*store.begin());
            const auto* value_block = reinterpret_cast<const char*>(store.begin()->second.get());
#if OPF_VALUE_POOL_HEAP_ONLY
            EXPECT_TRUE(__sanitizer_get_ownership(object_block));
            EXPECT_TRUE(__sanitizer_get_ownership(store_block));
            EXPECT_TRUE(__sanitizer_get_ownership(value_block));
#else
            EXPECT_EQ(store_block, static_cast<const char*>(object_block) + object_size);
            EXPECT_TRUE(value_block < object_block || value_block >= store_block + store_size);
#endif
            object_impl::operator delete(object_block, object_size);
        }

        // The pool itself, in the order a file's read asks: an object, its
        // store, its values.
        struct made_object {
            char* object;
            char* store;
        };
        std::vector<made_object> objects;
        std::vector<char*> values;
        for (std::size_t o = 0; o < 1000; ++o) {
            auto* object = static_cast<char*>(value_pool::allocate_pooled(object_size, area::objects));
            auto* store = static_cast<char*>(value_pool::allocate_pooled(store_size, area::objects));
            objects.push_back({object, store});
            for (std::size_t v = 0; v < values_per_object; ++v)
                values.push_back(static_cast<char*>(value_pool::allocate_pooled(value_size, area::values)));
        }
        for (std::size_t o = 0; o < objects.size(); ++o) {
            ASSERT_EQ(objects[o].store, objects[o].object + object_size) << o;
            if (o > 0) {
                ASSERT_EQ(objects[o].object, objects[o - 1].store + store_size) << o;
            }
        }
        const char* objects_begin = objects.front().object;
        const char* objects_end = objects.back().store + store_size;
        for (std::size_t v = 0; v < values.size(); ++v)
            ASSERT_TRUE(values[v] + value_size <= objects_begin || values[v] >= objects_end) << v;
        for (const made_object& m : objects) {
            value_pool::release_pooled(m.store, store_size, area::objects);
            value_pool::release_pooled(m.object, object_size, area::objects);
        }
        for (char* v : values) value_pool::release_pooled(v, value_size, area::values);
    }).join();
}

// A thread that only gives blocks back, never taking one, still hands them to
// the pool's reserve when it ends, whether its lists were empty before each
// release or not: a thread started after it takes exactly those blocks first.
TEST(ValueMemory, AThreadThatOnlyReleasesHandsItsBlocksBackWhenItEnds) {
    using value_pool::area;
    constexpr std::size_t block_size = 40;
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
        std::vector<char*> blocks;
        std::thread([&] {
            for (std::size_t i = 0; i < count; ++i)
                blocks.push_back(static_cast<char*>(value_pool::allocate_pooled(block_size, area::values)));
        }).join();
        std::thread([&] {
            for (char* b : blocks) value_pool::release_pooled(b, block_size, area::values);
        }).join();
        std::vector<char*> taken;
        std::thread([&] {
            for (std::size_t i = 0; i < count; ++i)
                taken.push_back(static_cast<char*>(value_pool::allocate_pooled(block_size, area::values)));
            for (char* b : taken) value_pool::release_pooled(b, block_size, area::values);
        }).join();
        std::sort(blocks.begin(), blocks.end());
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, blocks) << count;
    }
}

// Large blocks on either side of the size that takes a mapping of its own,
// up to several huge pages: each holds its whole size, apart from the
// others, and value-initialised arrays start as zeros.
TEST(ValueMemory, LargeBlocksHoldTheirWholeSizeApart) {
    const std::size_t sizes[] = {1, 4096, (256u << 10) - 1, 256u << 10, (2u << 20) + 1, 5u << 20};
    std::vector<std::pair<std::size_t, unsigned char*>> blocks;
    for (std::size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(large_blocks::allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0U) << size;
        std::memset(block, static_cast<int>(blocks.size() + 1), size);
        blocks.emplace_back(size, block);
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto [size, block] = blocks[b];
        EXPECT_EQ(block[0], b + 1) << size;
        EXPECT_EQ(block[size - 1], b + 1) << size;
        large_blocks::release(block, size);
    }
    for (std::size_t size : sizes) {
        large_blocks::array<std::uint32_t> zeros = large_blocks::make_array<std::uint32_t>(size);
        EXPECT_EQ(zeros[0], 0U) << size;
        EXPECT_EQ(zeros[size - 1], 0U) << size;
    }
    // A container growing past the mapped size keeps what it held.
    std::vector<std::uint32_t, large_blocks::allocator<std::uint32_t>> growing;
    for (std::uint32_t i = 0; i < (1u << 20); ++i) growing.push_back(i * 7);
    for (std::uint32_t i = 0; i < (1u << 20); i += 4099) ASSERT_EQ(growing[i], i * 7);
}

}  // namespace
