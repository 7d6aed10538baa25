/*
 * Checks how roster lines become a vote tally. LineHalfVotes reads an expectation mark from field
 * 15 and a vote count from field 16 and counts in half votes: ○ counts each vote twice, △ once,
 * and ×, 不明 or an empty mark not at all. TallyTotal halves the summed half votes, rounding down. A
 * RosterList given LineHalfVotes as its measure keeps that sum current through every edit.
 * FormatTally prints a total with thousands separators.
 */
#include <gtest/gtest.h>

#include "editing/Tally.h"
#include "roster/RosterList.h"

namespace zl {
namespace {

// A line with the given expectation and votes as fields 15 and 16.
std::u16string Line(std::u16string_view expectation, std::u16string_view votes) {
    // Builds twenty-two fields: the No field, "x" for fields 2 to 14, the two given values, then
    // empty fields 17 to 22.
    std::u16string line = u"No.0001";
    for (int f = 2; f <= 14; ++f) line += u",x";
    line += u",";
    line += expectation;
    line += u",";
    line += votes;
    for (int f = 17; f <= 22; ++f) line += u",";
    return line;
}

// Half votes are summed before halving. For example, 1000 ○ and 469 △ give 2000 + 469 = 2469, and
// 2469 / 2 rounds down to 1234. The last case needs a 64-bit total.
TEST(TallyTotal, WeightsAndRounding) {
    struct {
        std::vector<std::u16string> lines;
        long long total;
    } cases[] = {
        {{}, 0},
        {{Line(u"○", u"3"), Line(u"△", u"1")}, 3},  // 3.5, the half vote dropped
        {{Line(u"△", u"1")}, 0},
        {{Line(u"△", u"1"), Line(u"△", u"1")}, 1},
        {{Line(u"×", u"50"), Line(u"不明", u"50"), Line(u"", u"50")}, 0},
        {{Line(u"○", u"")}, 0},
        {{Line(u"○", u"12abc"), Line(u"○", u"abc")}, 12},  // leading digits count
        {{Line(u"○", u"1000"), Line(u"△", u"469")}, 1234},
        {{Line(u"○", u"2000000000"), Line(u"○", u"2000000000")}, 4000000000LL},
    };
    for (const auto& c : cases) EXPECT_EQ(TallyTotal(c.lines), c.total);
}

TEST(TallyTotal, ShortLineCountsNothing) { EXPECT_EQ(TallyTotal({u"No.0001,山田"}), 0); }

TEST(TallyTotal, FieldsFoundWhereverTheLineIsLong) {
    // The fields are found in blocks of characters: long early fields move the expectation
    // over every block boundary, and a line cut after the expectation has no votes.
    for (std::size_t pad = 0; pad < 80; ++pad) {
        std::u16string line = Line(u"○", u"21");
        // Index 8 is just after "No.0001,", so the padding lengthens field 2 and shifts every
        // later field.
        line.insert(8, pad, u'山');
        EXPECT_EQ(LineHalfVotes(line), 42) << pad;
        // Cut right after ○, the line ends before field 16 and yields nothing. Cut after "○," with
        // "7" added, it yields 7 × 2 = 14.
        EXPECT_EQ(LineHalfVotes(line.substr(0, line.find(u"○") + 1)), 0) << pad;
        EXPECT_EQ(LineHalfVotes(line.substr(0, line.find(u"○") + 2) + u"7"), 14) << pad;
    }
}

TEST(TallyKept, FollowsEveryChangeOfTheList) {
    RosterList list;
    list.Assign({Line(u"○", u"3"), Line(u"△", u"1")});
    // The measure is set after Assign, so its starting sum of 7 (6 for the ○ line plus 1 for the △
    // line) must cover lines already held.
    list.SetMeasure(&LineHalfVotes);
    struct Step {
        const char* what;
        void (*apply)(RosterList&);
    } steps[] = {
        {"append", [](RosterList& l) { l.Append(Line(u"○", u"5")); }},
        {"insert", [](RosterList& l) { l.Insert(0, Line(u"△", u"7")); }},
        {"replace", [](RosterList& l) { l.Replace(1, Line(u"×", u"3")); }},
        {"replace short", [](RosterList& l) { l.Replace(2, u"No.0002,山田"); }},
        {"delete", [](RosterList& l) { l.Delete(0); }},
        {"assign",
         [](RosterList& l) {
             l.Assign({Line(u"○", u"2000000000"), Line(u"○", u"9")});
         }},
        {"delete all",
         [](RosterList& l) {
             // Index 1 goes first, because deleting index 0 first would move the second line down
             // to index 0.
             l.Delete(1);
             l.Delete(0);
         }},
    };
    EXPECT_EQ(list.MeasureSum(), 7);
    for (const Step& s : steps) {
        s.apply(list);
        long long halfVotes = 0;
        for (const auto& line : list.Lines()) halfVotes += LineHalfVotes(line);
        EXPECT_EQ(list.MeasureSum(), halfVotes) << s.what;
        EXPECT_EQ(TallyFromHalfVotes(list.MeasureSum()), TallyTotal(list.Lines())) << s.what;
    }
}

// The sign stays in front of the grouped digits, and numbers below 1000 get no comma.
TEST(FormatTally, Separators) {
    EXPECT_EQ(FormatTally(0), u"0");
    EXPECT_EQ(FormatTally(999), u"999");
    EXPECT_EQ(FormatTally(1234), u"1,234");
    EXPECT_EQ(FormatTally(1234567), u"1,234,567");
    EXPECT_EQ(FormatTally(-123), u"-123");
    EXPECT_EQ(FormatTally(-1234), u"-1,234");
}

}  // namespace
}  // namespace zl
