// Finding an entry again after other windows changed, sorted or renumbered the lines, and the
// form's source that follows it.
#include <gtest/gtest.h>

#include "editing/FormSource.h"
#include "roster/EntryMatch.h"

namespace zl {
namespace {

// Builds a roster line in the fixed field order the tests compare. It holds "No." and the number,
// the name, six empty fields, the blank birth date, four OFF flags, the registration time, "○" and
// the votes. Only the No., name, votes and registration vary, so each case differs in just those.
std::u16string Line(const char16_t* no, const char16_t* name, const char16_t* votes = u"1",
                    const char16_t* registered = u"2024/01/01 10:00:00") {
    return std::u16string(u"No.") + no + u"," + name + u",,,,,,,    /  /  ,OFF,OFF,OFF,OFF," +
           registered + u",○," + votes + u",,,,,,";
}

// The cases fix two rules. FindEntry gives an index only for a line equal apart from its No. It
// picks the one nearest `near`, and the first of two equally near. TraceEntry also reports Changed
// when the name matches together with the No. or the registration time. A new name is never
// guessed, so it reports Deleted.
TEST(EntryMatchTest, FindsTheEntryByItsLineApartFromTheNo) {
    const std::u16string a = Line(u"0001", u"一"), b = Line(u"0002", u"二"),
                         b2 = Line(u"0002", u"二", u"5"),
                         renamed = Line(u"0002", u"弐", u"1", u"2024/01/01 10:00:00"),
                         other = Line(u"0002", u"二", u"1", u"2023/12/31 09:00:00");
    struct Case {
        const char* what;
        std::vector<std::u16string> lines;
        std::u16string line;
        int near;
        int found;         // FindEntry
        EntryFound trace;  // TraceEntry
    };
    // Worked tie: in {b, a, b, a, b} with near 3, indexes 2 and 4 are both one away and 2 wins.
    // With near 99, the last b at index 2 is simply the nearest.
    const Case cases[] = {
        {"equal", {a, b}, b, 1, 1, {EntryFate::Same, 1}},
        {"renumbered and moved",
         {Line(u"0001", u"二"), Line(u"0002", u"一")},
         b,
         1,
         0,
         {EntryFate::Same, 0}},
        {"several equal: the nearest", {b, a, b, a, b}, b, 3, 2, {EntryFate::Same, 2}},
        {"several equal, as near: the first", {b, a, b}, b, 1, 0, {EntryFate::Same, 0}},
        {"several equal, far beyond the end", {b, a, b}, b, 99, 2, {EntryFate::Same, 2}},
        {"changed: same No., name and registration", {a, b2}, b, 1, -1, {EntryFate::Changed, 1}},
        {"changed and renumbered: same name and registration",
         {Line(u"0007", u"二", u"5"), a},
         b,
         1,
         -1,
         {EntryFate::Changed, 0}},
        {"renamed: not guessed from No. and registration",
         {a, renamed},
         b,
         1,
         -1,
         {EntryFate::Deleted, -1}},
        {"same No. and name, other registration", {a, other}, b, 1, -1, {EntryFate::Changed, 1}},
        {"deleted", {a}, b, 1, -1, {EntryFate::Deleted, -1}},
        {"no lines", {}, b, 0, -1, {EntryFate::Deleted, -1}},
        {"a line without fields", {u"", u"x", u""}, u"", 2, 2, {EntryFate::Same, 2}},
        {"another short line is another entry", {u"x"}, u"y", 0, -1, {EntryFate::Deleted, -1}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(FindEntry(t.lines, t.line, t.near), t.found);
        const EntryFound traced = TraceEntry(t.lines, t.line, t.near);
        EXPECT_EQ(traced.fate, t.trace.fate);
        EXPECT_EQ(traced.index, t.trace.index);
    }
    // SameApartFromNo compares what follows the No. field. WithNoOf keeps the first line's fields
    // and puts the second line's No. in front.
    EXPECT_TRUE(SameApartFromNo(u"No.0001,x,y", u"No.0042,x,y"));
    EXPECT_FALSE(SameApartFromNo(u"No.0001,x,y", u"No.0001,x,z"));
    EXPECT_EQ(WithNoOf(Line(u"0002", u"二"), Line(u"0009", u"九")), Line(u"0009", u"二"));
}

// The calls run in order Load, Follow, Accept. Follow moves the held index and line only when the
// entry is found the Same. On Changed or Deleted it leaves the loaded line alone until Accept
// takes the found result.
TEST(FormSourceTest, FollowsItsEntryAndKeepsAChangeUntilAccepted) {
    const std::u16string a = Line(u"0001", u"一"), b = Line(u"0002", u"二"),
                         b2 = Line(u"0002", u"二", u"5");
    FormSource source;
    EXPECT_FALSE(source.Holds());
    // Before any Load there is nothing to find, so any lines give Deleted.
    EXPECT_EQ(source.Find({a, b}).fate, EntryFate::Deleted);

    source.Load(b, 1);
    // Renumbered and moved: followed, with the file's No.
    std::vector<std::u16string> lines = {Line(u"0001", u"二"), Line(u"0002", u"一")};
    EXPECT_EQ(source.Follow(lines).fate, EntryFate::Same);
    // The held line becomes the file's line, carrying its new No. "0001".
    EXPECT_EQ(source.Line(), lines[0]);
    EXPECT_EQ(source.Index(), 0);

    // Changed elsewhere: found as changed, but kept as loaded until the user was told.
    lines = {a, b2};
    const EntryFound changed = source.Follow(lines);
    EXPECT_EQ(changed.fate, EntryFate::Changed);
    // The line is still the renumbered one from the previous Follow, not b2.
    EXPECT_EQ(source.Line(), Line(u"0001", u"二"));
    source.Accept(changed, lines);
    EXPECT_EQ(source.Line(), b2);
    EXPECT_EQ(source.Find(lines).fate, EntryFate::Same);

    // Deleted elsewhere, then told: the form stands for no entry.
    lines = {a};
    const EntryFound deleted = source.Follow(lines);
    EXPECT_EQ(deleted.fate, EntryFate::Deleted);
    // A Deleted result alone does not release the form; only Accept does.
    EXPECT_TRUE(source.Holds());
    source.Accept(deleted, lines);
    EXPECT_FALSE(source.Holds());
}

}  // namespace
}  // namespace zl
