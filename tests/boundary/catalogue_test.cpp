/*
 * Checks how a host's list of file names becomes a catalogue of entries and how that catalogue is
 * put in order. The ordering half builds entries in memory, sorts them and compares the result
 * with lists written out by hand or with a plain insertion sort kept here as the reference. The
 * building half writes small files into a temporary folder, passes their names to build_catalogue
 * and looks at the entries it makes; one case there also sorts what it built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/fixed_text.h"
#include "boundary/catalogue.h"
#include "support/lemi_fixtures.h"
#include "support/temp_dir.h"

namespace lemi {
namespace {

using test::CivilTime;
using test::Lemi417Fixture;
using test::Lemi424Fixture;
using test::TempDir;

// Station ids are compared as blank-padded text of fixed width, so the digits go through
// put_padded. "" gives a field of blanks, which is the id of an unrecognised file.
StationText station_of(std::string_view digits)
{
    StationText station;
    put_padded(station, digits);
    return station;
}

// The names of entries made here stay alive with the process.
std::string_view kept_name(const std::string &name)
{
    // A std::set does not move its strings when others are inserted, so views handed out earlier
    // stay valid; a growing vector would move short strings and leave those views dangling. A
    // repeated name gets the view of the string already stored.
    static std::set<std::string> names;
    return *names.insert(name).first;
}

// Sets just the three fields that decide the order; the others keep what CatalogueEntry gives
// them. The station "" with start 0 stands for a file that was not recognised.
CatalogueEntry entry(const std::string &name, const std::string &station, Seconds start)
{
    CatalogueEntry e;
    e.name = kept_name(name);
    e.station = station_of(station);
    e.start_seconds = start;
    return e;
}

std::string name_of(const CatalogueEntry &e) { return std::string(e.name); }

// The procedure the catalogue's order is defined by, applied to whole entries.
void reference_insertion_sort(std::vector<CatalogueEntry> &entries)
{
    // Entries 0 to i-1 have been inserted when entry i is taken, so a list of none or one is left
    // as it is.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const CatalogueEntry key = entries[i];
        std::size_t j = i;
        // The key moves left only while it precedes its direct neighbour and stops at the first
        // entry it does not precede. Equal entries therefore keep the host's order, and where
        // entry_precedes is not transitive, an entry further left that the key would precede is
        // not reached. Any faster method has to reproduce this.
        while (j > 0 && entry_precedes(key, entries[j - 1])) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = key;
    }
}

// Passing both ends to std::equal makes lists of different length unequal instead of reading past
// the shorter one. Entries that agree in name, station and start count as the same, so swapping
// two such duplicates goes unnoticed.
bool same_entries(const std::vector<CatalogueEntry> &a, const std::vector<CatalogueEntry> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.name == y.name && x.station == y.station && x.start_seconds == y.start_seconds;
    });
}

// Unlike entry_precedes, this compares the plain values without padding names or treating times of
// 0 specially. It is consistent for any input, so two lists holding the same entries end up
// identical after sorting with it.
bool total_order(const CatalogueEntry &a, const CatalogueEntry &b)
{
    return std::tie(a.name, a.station, a.start_seconds) < std::tie(b.name, b.station, b.start_seconds);
}

std::vector<std::string> names(const std::vector<CatalogueEntry> &entries)
{
    std::vector<std::string> result;
    for (const auto &e : entries)
        result.push_back(name_of(e));
    return result;
}

// Stations decide first, as text: "12" goes before "7" because '1' is less than '7'. Times count
// only when both are above 0; with 100 against -5 the names decide. Names compare as if padded
// with blanks, so a tab (9) sorts before the end of a shorter name and '!' (33) after it. Bytes
// count as unsigned: as a signed char, \x80 would be negative and wrongly go before "z".
TEST(EntryPrecedes, StationThenTimeThenName)
{
    const struct {
        const char *name;
        CatalogueEntry a, b;
        bool expected;
    } cases[] = {
        {"station ids compare as text", entry("z", "12", 900), entry("a", "7", 100), true},
        {"and not the other way", entry("a", "7", 100), entry("z", "12", 900), false},
        {"a station goes before none", entry("z", "7", 100), entry("a", "", 0), true},
        {"none goes after a station", entry("a", "", 0), entry("z", "7", 100), false},
        {"time within a station", entry("z", "12", 100), entry("a", "12", 200), true},
        {"later time goes after", entry("a", "12", 200), entry("z", "12", 100), false},
        {"equal times: names", entry("a", "12", 100), entry("b", "12", 100), true},
        {"a time of 0: names", entry("b", "12", 0), entry("a", "12", 100), false},
        {"a negative time: names", entry("a", "12", 100), entry("b", "12", -5), true},
        {"both unrecognised: names", entry("B.b01", "", 0), entry("a.b01", "", 0), true},
        {"upper case before lower", entry("a.b01", "", 0), entry("B.b01", "", 0), false},
        {"blank-padded shorter name first", entry("ab", "", 0), entry("ab!", "", 0), true},
        {"a tab sorts before the padding", entry("ab\t", "", 0), entry("ab", "", 0), true},
        {"blanks inside count as padding", entry("ab", "", 0), entry("ab  c", "", 0), true},
        {"a longer name after its blank-padded head", entry("ab  c", "", 0), entry("ab", "", 0), false},
        {"bytes above 127 after ASCII", entry("\x80", "", 0), entry("z", "", 0), false},
        {"equal entries: neither", entry("a", "1", 5), entry("a", "1", 5), false},
        {"64-bit times after 2038", entry("a", "1", 2208988800), entry("b", "1", 2000000000), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(entry_precedes(c.a, c.b), c.expected) << c.name;
}

// In the case with unrecognised files, "y" of station 0 and "z" of station 7 come first, although
// "B" and "a" have the smaller names; then 'B' (66) goes before 'a' (97).
TEST(SortCatalogue, OrdersTheCommonCases)
{
    const struct {
        const char *name;
        std::vector<CatalogueEntry> host_order;
        std::vector<std::string> expected;
    } cases[] = {
        {"ids as text", {entry("b.txt", "7", 10), entry("A.B01", "12", 10)}, {"A.B01", "b.txt"}},
        {"time within a station",
         {entry("a", "12", 300), entry("b", "12", 100), entry("c", "12", 200)},
         {"b", "c", "a"}},
        {"one station, times 0 and 100: names", {entry("b", "12", 100), entry("a", "12", 0)}, {"a", "b"}},
        {"unrecognised last",
         {entry("a", "", 0), entry("z", "7", 5), entry("B", "", 0), entry("y", "0", 9)},
         {"y", "z", "B", "a"}},
        {"the same name twice keeps both", {entry("x", "", 0), entry("x", "", 0)}, {"x", "x"}},
    };
    for (const auto &c : cases) {
        // Sorting works in place and the case is const, so a copy is sorted.
        std::vector<CatalogueEntry> entries = c.host_order;
        sort_catalogue(entries);
        EXPECT_EQ(names(entries), c.expected) << c.name;
    }
}

// Within station 5: x and y compare by name, y and z by time, z and x by name, and
// x < y < z < x: the result depends on the host's order, as the insertion procedure makes it.
TEST(SortCatalogue, NonTransitiveCaseGivesTheInsertionResult)
{
    const auto x = entry("b", "5", 0);
    const auto y = entry("c", "5", 1);
    const auto z = entry("a", "5", 2);
    // Traced for {z, y, x}: y precedes z and moves in front of it, giving y, z; x does not precede
    // z and stays last, so the names read c, a, b. For {x, y, z} nothing moves: y does not precede
    // x, and z does not precede y, so z is never compared with x.
    const struct {
        std::vector<CatalogueEntry> host_order;
        std::vector<std::string> expected;
    } cases[] = {
        {{x, y, z}, {"b", "c", "a"}},
        {{z, y, x}, {"c", "a", "b"}},
        {{y, z, x}, {"c", "a", "b"}},
        {{x, z, y}, {"a", "b", "c"}},
        {{z, x, y}, {"a", "b", "c"}},
        {{y, x, z}, {"b", "c", "a"}},
    };
    for (const auto &c : cases) {
        std::vector<CatalogueEntry> entries = c.host_order;
        sort_catalogue(entries);
        EXPECT_EQ(names(entries), c.expected) << ::testing::PrintToString(names(c.host_order));
    }
}

// The values random entries are drawn from, each list with equal chances for its elements. Neither
// list may be empty, since the draw takes an index from 0 to size - 1.
struct RandomSet {
    const char *name;
    std::vector<std::string> stations; // "" is blank
    std::vector<Seconds> starts;
    bool blank_has_no_time;            // blank station ids always come with start 0
};

std::vector<CatalogueEntry> random_entries(std::mt19937 &random, const RandomSet &set, std::size_t n)
{
    // With so few names, lists of up to 12 entries often hold the same name twice. The names also
    // differ in case, in an inner blank and in a byte above 127, where the comparison of names has
    // its special rules.
    const std::vector<std::string> file_names{"a", "b", "B", "c", "L1_1.b01", "ab", "a b", "\xE9"};
    auto pick = [&random](const auto &values) {
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    std::vector<CatalogueEntry> entries;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string station = pick(set.stations);
        // The station is drawn first because the start may depend on it: a blank id in a set with
        // blank_has_no_time gets 0, without a draw from starts.
        const Seconds start = station.empty() && set.blank_has_no_time ? 0 : pick(set.starts);
        entries.push_back(entry(pick(file_names), station, start));
    }
    return entries;
}

// The sets cover stations with only positive times, where the ordering is consistent, and stations
// that mix positive times with 0 or negative ones, where it may not be. Sizes start at 0, so empty
// and single-entry lists come up too.
TEST(SortCatalogue, EqualsThePlainInsertionSortOnRandomSets)
{
    const RandomSet sets[] = {
        {"identified with positive times", {"0", "12", "7", "5"}, {1, 2, 100, 2208988800}, true},
        {"identified and unidentified", {"", "12", "7"}, {1, 100, 200}, true},
        {"unidentified only", {""}, {0}, true},
        {"times of 0 and below among times", {"12", "7", ""}, {-5, 0, 1, 2, 3}, true},
        {"blank ids with and without times", {"", "3"}, {0, 1, 2, 3}, false},
        {"blank ids all with times", {""}, {1, 2, 3}, false},
    };
    // The fixed seed makes a failing round come back on the next run of the same build.
    std::mt19937 random(20240611);
    for (const auto &set : sets) {
        for (int round = 0; round < 300; ++round) {
            const std::size_t n = std::uniform_int_distribution<std::size_t>(0, 12)(random);
            std::vector<CatalogueEntry> entries = random_entries(random, set, n);
            // Both sorts must start from the same host order, since that order decides among equal
            // entries and in cycles; the copy is therefore taken before either runs.
            std::vector<CatalogueEntry> expected = entries;
            reference_insertion_sort(expected);
            sort_catalogue(entries);
            ASSERT_TRUE(same_entries(entries, expected)) << set.name << ", round " << round;
        }
    }
}

// Large catalogues in which one station holds timed and untimed files together, so that
// entry_precedes is no consistent ordering there, and others in which it is: both ways of
// ordering a station meet the literal procedure. Long names equal in their first 512
// characters tell apart entries that compare equal, so their host order is checked too.
TEST(SortCatalogue, EqualsTheInsertionProcedureOnLargeCatalogues)
{
    const std::string long_name(512, 'q');
    // The two long names differ only in character 513. They compare equal, yet same_entries looks
    // at the whole name and so sees whether their host order was kept.
    const std::vector<std::string> file_names{"a", "b", "B", "ab", "a b", "\xE9", long_name + "1", long_name + "2"};
    const struct {
        const char *name;
        // A value listed more than once is drawn more often: station "5" takes three of five
        // places in the second set, which gathers many timed files and a few with time -1 in one
        // station.
        std::vector<std::string> stations;
        std::vector<Seconds> starts;
    } sets[] = {
        {"mixed times in shared stations", {"", "1", "12", "7"}, {-86400, -1, 0, 1, 2, 2, 100}},
        {"mostly positive, a few before 1970", {"5", "5", "5", "6", ""}, {-1, 10, 20, 30, 40, 50, 60, 70}},
        {"all times positive", {"", "3", "30"}, {1, 2, 3, 2208988800}},
        {"no positive time", {"", "3"}, {-5, 0}},
    };
    std::mt19937 random(20261224);
    auto pick = [&random](const auto &values) {
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    for (const auto &set : sets) {
        for (int round = 0; round < 40; ++round) {
            // Rounds 0, 8, 16, 24 and 32 may reach 2000 entries, the other 35 stay at 80 or below.
            // The reference is quadratic: 2000 entries in reverse order cost it 1,999,000 moves.
            const std::size_t most = round % 8 == 0 ? 2000 : 80;
            const std::size_t n = std::uniform_int_distribution<std::size_t>(0, most)(random);
            std::vector<CatalogueEntry> entries;
            for (std::size_t i = 0; i < n; ++i)
                entries.push_back(entry(pick(file_names), pick(set.stations), pick(set.starts)));
            std::vector<CatalogueEntry> expected = entries;
            reference_insertion_sort(expected);
            sort_catalogue(entries);
            ASSERT_TRUE(same_entries(entries, expected)) << set.name << ", round " << round << ", " << n << " entries";
        }
    }
}

// Twenty thousand files, none or all recognised: the fast path. No time is measured here.
TEST(SortCatalogue, TwentyThousandEntries)
{
    std::mt19937 random(7);
    const RandomSet sets[] = {
        {"none recognised", {""}, {0}, true},
        {"all recognised", {"0", "12", "7", "5", "31", "99"}, {1, 86400, 1437662159, 2208988800}, true},
    };
    for (const auto &set : sets) {
        std::vector<CatalogueEntry> entries = random_entries(random, set, 20000);
        // The drawn names are replaced by names ending in the index, such as L48213_17. No two
        // entries share a name, so a lost or doubled entry cannot hide behind an equal one.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string name = "L";
            name += std::to_string(random() % 100000);
            name += "_";
            name += std::to_string(i);
            entries[i].name = kept_name(name);
        }
        auto before = entries;
        sort_catalogue(entries);
        // Checking neighbours is enough here because entry_precedes is consistent on both sets: in
        // the first all times are 0 and names decide, in the second all times are positive. With
        // mixed times even a correct result could fail this check.
        EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), entry_precedes)) << set.name;
        // Nothing lost or duplicated: equal as multisets under a plain total order.
        auto after = entries;
        std::sort(before.begin(), before.end(), total_order);
        std::sort(after.begin(), after.end(), total_order);
        EXPECT_TRUE(same_entries(after, before)) << set.name;
    }
}

class BuildCatalogue : public ::testing::Test {
  protected:
    // Builds the catalogue from the given names and returns a copy of its entries, so a test can
    // sort or change them without touching the fixture's catalogue. The count follows the list
    // unless a test states another one, such as 0 or a negative number.
    std::vector<CatalogueEntry> build(const std::vector<const char *> &file_names,
                                      std::optional<std::int32_t> count = std::nullopt)
    {
        IMPORT_REQUEST request{};
        request.file_count = count.value_or(static_cast<std::int32_t>(file_names.size()));
        request.file_names = file_names.data();
        EXPECT_TRUE(build_catalogue(catalogue, request, prefix(), path));
        return {catalogue.entries.items().begin(), catalogue.entries.items().end()};
    }

    // The separator belongs to the prefix, so that the prefix and a name placed one after the
    // other make a complete path.
    std::string prefix() const { return folder.path().string() + "/"; }

    TempDir folder;
    Catalogue catalogue;
    SystemPath path;
};

// Nine names give six entries: the null pointer, "" and the name of blanks are skipped, while
// files that are too short or do not exist keep an entry with a blank station and start 0. The
// kind follows from the name alone: .txt means lemi424, and the long names without an extension
// count as lemi417.
TEST_F(BuildCatalogue, OneEntryPerNonBlankNameWithWhatIdentificationFound)
{
    folder.write("L12.b01", lemi417_bytes(Lemi417Fixture{.station = 12, .start = {2015, 7, 23, 14, 35, 59}}));
    folder.write("201306021020.txt", lemi424_text(Lemi424Fixture{.start = {2013, 6, 2, 10, 20, 30}}));
    folder.write("short.b01", std::string(31, 'x'));
    const std::string long_name(600, 'n');
    // As many characters as the limit itself leave no room for the zero byte within it.
    const std::string too_long_name(host_path_text_limit, 'z');
    const std::vector<const char *> names{"L12.b01", nullptr, "",  "   ", "short.b01",
                                          "missing.txt", "201306021020.txt  ", long_name.c_str(),
                                          too_long_name.c_str()};

    const auto entries = build(names);

    const struct {
        std::string name;
        FileKind kind;
        std::string station;
        Seconds start;
        bool fits = true;
    } expected[] = {
        {"L12.b01", FileKind::lemi417, "12", 1437662159},
        {"short.b01", FileKind::lemi417, "", 0},
        {"missing.txt", FileKind::lemi424, "", 0},
        {"201306021020.txt", FileKind::lemi424, "0", 1370168430},
        {long_name, FileKind::lemi417, "", 0},
        // Without its end in sight: kept only for ordering, never opened.
        {std::string(512, 'z'), FileKind::lemi417, "", 0, false},
    };
    // A fatal check, because the loop below indexes expected by the position in entries and would
    // run past its end if there were more.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, expected[i].name) << i;
        EXPECT_EQ(entries[i].fits, expected[i].fits) << i;
        EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ(entries[i].station, station_of(expected[i].station)) << i;
        EXPECT_EQ(entries[i].start_seconds, expected[i].start) << i;
    }
}

// A count of 0 wins over a list that does hold a name, and a negative count is treated like 0. In
// the last case the count is 5 but file_names is null from the value initialisation; this too is
// an empty catalogue and no failure.
TEST_F(BuildCatalogue, NoFiles)
{
    const std::vector<const char *> names{"a.b01"};
    EXPECT_TRUE(build(names, 0).empty());
    EXPECT_TRUE(build(names, -3).empty());
    IMPORT_REQUEST no_array{};
    no_array.file_count = 5;
    EXPECT_TRUE(build_catalogue(catalogue, no_array, prefix(), path));
    EXPECT_EQ(catalogue.entries.size(), 0u);
}

// With 64-bit times a file of 2040 goes after one of 2037; a 32-bit count would wrap it negative
// and leave the order to the names.
TEST_F(BuildCatalogue, FilesAfter2038OrderByTime)
{
    // The names run against the times: were the order left to the names, a.b01 would come first
    // and the last check would fail. 2208988800 less 4294967296 is -2085978496, which is what a
    // 32-bit count would hold.
    folder.write("a.b01", lemi417_bytes(Lemi417Fixture{.station = 12, .start = {2040, 1, 1, 0, 0, 0}}));
    folder.write("b.b01", lemi417_bytes(Lemi417Fixture{.station = 12, .start = {2037, 12, 31, 0, 0, 0}}));
    auto entries = build({"a.b01", "b.b01"});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].start_seconds, 2208988800);
    sort_catalogue(entries);
    EXPECT_EQ(names(entries), (std::vector<std::string>{"b.b01", "a.b01"}));
}

// The path is the folder as given (without trailing blanks) and the name without its trailing
// blanks; its leading blanks stay. A folder that does not fit lets no file be opened.
TEST_F(BuildCatalogue, PathsJoinThePrefixAndTheName)
{
    // The station 3 can only come from inside the file, so finding it in the entry shows that the
    // joined path really led to " x.b01".
    folder.write(" x.b01", lemi417_bytes(Lemi417Fixture{.station = 3}));
    const std::vector<const char *> names{" x.b01  "};
    IMPORT_REQUEST request{};
    request.file_count = 1;
    request.file_names = names.data();
    ASSERT_TRUE(build_catalogue(catalogue, request, prefix(), path));
    ASSERT_EQ(catalogue.entries.size(), 1u);
    EXPECT_EQ(catalogue.entries[0].name, " x.b01");
    EXPECT_EQ(catalogue.entries[0].station, station_of("3"));
    // Building again into the same catalogue replaces the earlier entry instead of adding a second
    // one. Without a prefix the call still succeeds, but the entry has fits unset and a blank
    // station, although the file is there.
    ASSERT_TRUE(build_catalogue(catalogue, request, std::nullopt, path));
    ASSERT_EQ(catalogue.entries.size(), 1u);
    EXPECT_FALSE(catalogue.entries[0].fits);
    EXPECT_EQ(catalogue.entries[0].station, blank_station);
}

} // namespace
} // namespace lemi
