/*
 * Checks the plug-in's exported functions one by one: which host tables init takes, what get_info
 * writes, and what shutdown leaves in place. For the table and shutdown tests an import of no
 * files is the probe, since the calls the fake host then records show whether a table is in use
 * and which one. An accepted table outlives the call that brought it, so tests that must start
 * without one load their own copy of the plug-in, and the others use the shared copy.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "boundary/host_calls.h"

namespace lemi::test {
namespace {

// A FakeHost can offer several numbered tables; this lists the number each call came through, in
// call order.
std::vector<int> tables(const std::vector<HostCall> &calls)
{
    std::vector<int> result;
    for (const auto &call : calls)
        result.push_back(call.table);
    return result;
}

// Compared in order as well as in content, so a missing, extra or swapped call fails.
const std::vector<CallKind> empty_import{CallKind::begin_import, CallKind::end_import, CallKind::import_value};

// An import of no files shows which table the plug-in calls through.
ImportOutcome import_nothing(FakeHost &host)
{
    // Calls pile up in the host's record, so the earlier ones go first.
    host.clear_calls();
    return host.import(ImportPlan{});
}

// The bounds lie between neighbouring rows: 11 slots are refused and 12 accepted. The row {25, 19}
// states 25 slots with 19 present, so reading a twentieth would touch the unreadable page and
// crash.
TEST(PluginHostTable, AcceptsVersionOneWithTwelveSlotsOrMoreAndReadsAtMostNineteen)
{
    const struct {
        int size;       // slots the host states
        int readable;   // slots really there, an unreadable page right after them
        std::int32_t version;
        std::int32_t expected;
    } cases[] = {
        {11, 11, 1, 1}, {12, 12, 1, 0}, {19, 19, 1, 0}, {25, 19, 1, 0},
        {19, 19, 2, 1}, {19, 19, 0, 1}, {0, 0, 1, 1},   {-1, 0, 1, 1},
    };
    for (const auto &c : cases) {
        // With a shared copy, a refused row would import through the table of an earlier accepted
        // row and return 0 instead of 1.
        const auto plugin = PluginLibrary::fresh_copy();
        FakeHost host(plugin->exports());
        const auto slots = host_table(c.readable);
        const GuardedTable table(slots);
        EXPECT_EQ(plugin->exports().init(c.version, table.data(), c.size), c.expected)
            << c.size << " slots, version " << c.version;
        const ImportOutcome outcome = import_nothing(host);
        if (c.expected == 0) {
            EXPECT_EQ(outcome.result, 0);
            EXPECT_EQ(kinds(host.calls()), empty_import) << c.size;
            EXPECT_EQ(outcome.import_value, 4711);
        } else {
            // No table was ever accepted: the import calls and writes nothing.
            EXPECT_EQ(outcome.result, 1);
            EXPECT_TRUE(host.calls().empty()) << c.size;
            EXPECT_EQ(outcome.import_value, import_value_unset);
        }
        EXPECT_TRUE(outcome.request_unchanged);
    }
}

TEST(PluginHostTable, NullTableIsRefused)
{
    const auto plugin = PluginLibrary::fresh_copy();
    // Version 1 and 19 slots are accepted elsewhere, so the null pointer alone causes the refusal.
    EXPECT_EQ(plugin->exports().init(1, nullptr, 19), 1);
}

TEST(PluginHostTable, AcceptedTableStaysInUseAfterARefusalAndIsReplacedByTheNextAccepted)
{
    // The arguments are slots, version and table number. Table 1 is refused twice, once for 11
    // slots and once for version 2, and the three calls of the empty import still arrive through
    // table 0.
    FakeHost host(shared_plugin().exports());
    ASSERT_EQ(host.init(19, 1, 0), 0);
    EXPECT_EQ(host.init(11, 1, 1), 1);
    EXPECT_EQ(host.init(19, 2, 1), 1);
    import_nothing(host);
    EXPECT_EQ(tables(host.calls()), (std::vector<int>{0, 0, 0}));

    ASSERT_EQ(host.init(12, 1, 1), 0);
    import_nothing(host);
    EXPECT_EQ(tables(host.calls()), (std::vector<int>{1, 1, 1}));
}

TEST(ImportDriver, NullRequestReturnsOneAndCallsNothing)
{
    FakeHost host(shared_plugin().exports());
    ASSERT_EQ(host.init(), 0);
    EXPECT_EQ(host.import_request(nullptr), 1);
    EXPECT_TRUE(host.calls().empty());
}

TEST(PluginInfo, FieldsAndTexts)
{
    // Room beyond the record shows that nothing after it is written.
    constexpr std::size_t room = sizeof(PLUGIN_INFO) + 16;
    alignas(PLUGIN_INFO) unsigned char bytes[room];
    // A non-zero fill, so that the zero in reserved must have been written and any byte changed
    // past the record shows.
    std::memset(bytes, 0xCC, room);
    auto *info = reinterpret_cast<PLUGIN_INFO *>(bytes);

    ASSERT_EQ(shared_plugin().exports().get_info(info), 0);

    EXPECT_EQ(info->record_size, static_cast<std::int32_t>(sizeof(PLUGIN_INFO)));
    EXPECT_EQ(info->interface_version, 1);
    EXPECT_STREQ(info->short_name, "Lemi");
    EXPECT_STREQ(info->long_name, "Lemi-424");
    EXPECT_STREQ(info->format_name, "Lemi-424");
    // Compares addresses, not characters: the two texts are equal but must be separate strings.
    EXPECT_NE(info->long_name, info->format_name);
    const std::string filter = info->file_filter;
    // The backslash keeps the two question marks and the bracket from being read as a trigraph;
    // the text itself holds plain question marks.
    EXPECT_EQ(filter, "LEMI417 Binary files(L*_*.b?\?)|L*_*.b??|LEMI424 Text files(2*.txt)|2???????????.txt|");
    EXPECT_EQ(filter.size(), 84u);
    EXPECT_EQ(info->plugin_flags, 112);
    // 0x10 + 0x20 + 0x40 is 16 + 32 + 64 = 112.
    EXPECT_EQ(info->plugin_flags, ZEL_PLUGIN_FLAG_0x10 | ZEL_PLUGIN_FLAG_0x20 | ZEL_PLUGIN_FLAG_0x40);
    EXPECT_EQ(info->reserved, 0);
    for (std::size_t i = sizeof(PLUGIN_INFO); i < room; ++i)
        EXPECT_EQ(bytes[i], 0xCC) << i;

    // The texts are the plug-in's, the same on every call.
    PLUGIN_INFO again{};
    shared_plugin().exports().get_info(&again);
    EXPECT_EQ(again.file_filter, info->file_filter);
    // Unlike a null table or a null request, a null record still gives 0.
    EXPECT_EQ(shared_plugin().exports().get_info(nullptr), 0);
}

TEST(PluginInfo, NeedsNoHostTable)
{
    // The shared copy may already hold a table from another test, which would prove nothing here.
    const auto plugin = PluginLibrary::fresh_copy();
    PLUGIN_INFO info{};
    EXPECT_EQ(plugin->exports().get_info(&info), 0);
    EXPECT_EQ(info.record_size, static_cast<std::int32_t>(sizeof(PLUGIN_INFO)));
}

TEST(PluginShutdown, KeepsTheHostTable)
{
    const auto plugin = PluginLibrary::fresh_copy();
    plugin->exports().shutdown(); // before anything: harmless
    FakeHost host(plugin->exports());
    ASSERT_EQ(host.init(), 0);
    plugin->exports().shutdown();
    plugin->exports().shutdown();
    // The table stays loaded: no new ZEL_Init is needed.
    EXPECT_EQ(import_nothing(host).result, 0);
    EXPECT_EQ(kinds(host.calls()), empty_import);
}

} // namespace
} // namespace lemi::test
