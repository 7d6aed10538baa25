/*
 * Tests the import path from bytes to numbered roster lines. DecodeImportText picks the encoding
 * or refuses non-text. DetectSeparator and ParseDelimited turn text into ImportRows, and the xlsx
 * reader yields the same ImportRows from a workbook. The guessing functions map each column to a
 * RosterField number, where 0 means not imported. ImportedLine and PlanImport build lines the way
 * the form does, while counting duplicates and problems. NumberLines then gives them Nos.
 */
#include <gtest/gtest.h>

#include "editing/Birthdate.h"
#include "import/ImportFile.h"
#include "import/ImportGuess.h"
#include "import/ImportPlan.h"
#include "import/ImportText.h"
#include "import/Xlsx.h"
#include "import/XmlScan.h"
#include "platform/CodePage932.h"
#include "platform/TextUtil.h"
#include "roster/RosterLine.h"

namespace zl {
namespace {

std::string U8(std::u16string_view s) { return ToUtf8(s); }
using F = RosterField;
// Mappings hold plain ints, so N turns a field into the number the tests compare.
constexpr int N(F f) { return static_cast<int>(f); }
// A fixed time stands in for the registration of rows without one, so the expected lines can be
// written out whole.
const DateTime kNow{2025, 1, 15, 10, 0, 0};

// The UTF-16 bytes are built by hand after a BOM. Each code unit is split into low and high bytes
// in the order of its encoding.
TEST(ImportText, EncodingFromTheBytes) {
    const std::u16string text = u"名前,住所\r\n山田　太郎,東京都～\r\n";
    std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
    for (char16_t c : text) {
        utf16le += static_cast<char>(c & 0xFF);
        utf16le += static_cast<char>(c >> 8);
        utf16be += static_cast<char>(c >> 8);
        utf16be += static_cast<char>(c & 0xFF);
    }
    const struct {
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"\xEF\xBB\xBF" + ToUtf8(text), TextEncoding::Utf8Bom},
        {ToUtf8(text), TextEncoding::Utf8},
        {utf16le, TextEncoding::Utf16Le},
        {utf16be, TextEncoding::Utf16Be},
        {ToCp932(text), TextEncoding::Cp932},
    };
    for (const auto& c : cases) {
        const std::optional<ImportText> t = DecodeImportText(c.bytes);
        ASSERT_TRUE(t) << static_cast<int>(c.encoding);
        EXPECT_EQ(t->encoding, c.encoding);
        // The code page 932 case compares with the text after the same round trip, so a character
        // that does not come back unchanged cannot fail it.
        EXPECT_EQ(U8(t->text),
                  U8(c.encoding == TextEncoding::Cp932 ? FromCp932(ToCp932(text)) : text));
    }
}

TEST(ImportText, LargeFilesDecodeWhole) {
    // Large texts are decoded in two halves split at a line feed.
    std::u16string text;
    // The text grows to at least 800000 UTF-16 units, so the split decoding path is taken.
    for (int i = 0; text.size() < 800000; ++i)
        text += u"山田　太郎,東京都千代田区" + ToU16(i) + u"\r\n";
    for (const std::string& bytes : {ToUtf8(text), ToCp932(text)}) {
        const std::optional<ImportText> t = DecodeImportText(bytes);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->text == text);
    }
    // A broken sequence in the second half makes UTF-8 no UTF-8 (nor code page 932 here).
    std::string broken = ToUtf8(text);
    // 0xFF never occurs in UTF-8. Putting it ten bytes from the end places it in the second half,
    // so that half's check is what refuses the text.
    broken[broken.size() - 10] = '\xFF';
    EXPECT_FALSE(DecodeImportText(broken));
}

TEST(ImportText, BytesThatAreNoTextAreRefused) {
    // A zip signature, a NUL inside text, a PNG header and bytes no encoding accepts are each
    // refused.
    for (const std::string& bytes :
         {std::string("PK\x03\x04\x00\x00", 6), std::string("a,b\0c", 5),
          std::string("\x89PNG\r\n\x1A\n"), std::string("\x81\x7F\xFF\xFE x")})
        EXPECT_FALSE(DecodeImportText(bytes)) << bytes.size();
}

TEST(ImportText, SeparatorFromTheLines) {
    const std::pair<const char16_t*, char16_t> cases[] = {
        {u"a,b,c\n1,2,3\n", u','},
        {u"a\tb\tc\n1\t2\t3\n", u'\t'},
        {u"a;b;c\n1;2;3\n", u';'},
        {u"\"x,y\"\tb\n\"1,2,3\"\t2\n", u'\t'},       // commas only inside quotes
        {u"山田,東京;港区\n佐藤,大阪;北区\n", u','},  // as often, but the first wins the tie
        {u"one column\n", u','},
        {u"a\tb, c\n1\t2\n3\t4\n", u'\t'},  // the same count on every line wins
    };
    for (const auto& [text, sep] : cases) EXPECT_EQ(DetectSeparator(text), sep) << U8(text);
}

// Rows end at CRLF, LF or a lone CR. Quotes may hold separators and line breaks, and a doubled
// quote is one quote. Rows whose fields are all empty are dropped, while "a,," keeps its empty
// fields. A trailing separator adds one empty field.
TEST(ImportText, FieldsByTheRulesOfCsv) {
    const struct {
        const char16_t* text;
        char16_t sep;
        ImportRows rows;
    } cases[] = {
        {u"a,b\r\nc,d\r\n", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {u"a,b\nc,d", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {u"a,b\rc,d\r", u',', {{u"a", u"b"}, {u"c", u"d"}}},
        {u"\"a,1\",\"say \"\"hi\"\"\"\n", u',', {{u"a,1", u"say \"hi\""}}},
        {u"\"two\r\nlines\",x\n", u',', {{u"two\r\nlines", u"x"}}},
        {u"a,,\n\n,,\n\"\",\nb\n", u',', {{u"a", u"", u""}, {u"b"}}},
        {u"a\t\"b\tc\"\n", u'\t', {{u"a", u"b\tc"}}},
        {u"a,b,", u',', {{u"a", u"b", u""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDelimited(c.text, c.sep), c.rows) << U8(c.text);
}

// AppendCsvRow quotes a field holding a comma, quote or line break and doubles its quotes. Plain
// and empty fields stay bare, and the row ends in CRLF. Parsing the output gives the row back.
TEST(ImportText, RowsWrittenBackParseTheSame) {
    const std::vector<std::u16string> row{u"a,b", u"\"q\"", u"two\nlines", u"", u"plain"};
    std::u16string out;
    AppendCsvRow(out, row);
    EXPECT_EQ(U8(out), U8(u"\"a,b\",\"\"\"q\"\"\",\"two\nlines\",,plain\r\n"));
    EXPECT_EQ(ParseDelimited(out, u','), ImportRows{row});
}

// Header words map to fields after full-width folding and trimming, and unknown words give 0. In
// these cases a later word that would repeat a field already taken gets 0: "携帯" after "TEL", and
// "備考3" after three remark columns.
TEST(ImportGuess, FieldsFromHeaderWords) {
    const struct {
        std::vector<std::u16string> header;
        std::vector<int> fields;
    } cases[] = {
        {{u"氏名", u"フリガナ", u"郵便番号", u"住所", u"電話番号", u"メールアドレス"},
         {N(F::Name), N(F::Kana), N(F::PostalCode), N(F::Address), N(F::Phone), N(F::MailOrUrl)}},
        {{u"お名前", u"よみ", u"〒", u"TEL", u"携帯", u"E-mail"},
         {N(F::Name), N(F::Kana), N(F::PostalCode), N(F::Phone), 0, N(F::MailOrUrl)}},
        {{u"名前", u"ふりがな", u"誕生日", u"URL", u"備考", u"メモ", u"備考2", u"備考3"},
         {N(F::Name), N(F::Kana), N(F::BirthText), N(F::MailOrUrl), N(F::Remark1), N(F::Remark2),
          N(F::Remark3), 0}},
        {{u"連名", u"連名2", u"生年月日", u"会社名", u" 住所 "},
         {N(F::Joint1), N(F::Joint2), N(F::BirthText), 0, N(F::Address)}},
        {{u"ＴＥＬ", u"Ｅ－ｍａｉｌ", u"Name", u"番号"},
         {N(F::Phone), N(F::MailOrUrl), N(F::Name), 0}},
        // The data file's own labels, in any order.
        {{u"生年月日（西暦）", u"登録日", u"なまえ", u"名前", u"期待度", u"本人含む票数",
          u"ハガキ不要"},
         {N(F::BirthDate), N(F::Registered), N(F::Kana), N(F::Name), N(F::Expectation), N(F::Votes),
          N(F::NoPostcard)}},
    };
    for (const auto& c : cases) EXPECT_EQ(GuessFromHeader(c.header), c.fields) << U8(c.header[0]);
}

TEST(ImportGuess, OwnLayoutsAreMappedWhole) {
    std::vector<std::u16string> header;
    // The header is every field's own import name in field order, which maps to the fields 1 to
    // kFieldCount.
    for (int f = 1; f <= kFieldCount; ++f) header.push_back(ImportFieldName(f));
    std::vector<int> all(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(OwnFormatFields(header), all);
    // The birth-month CSV writes the configured captions after the fifteen fixed labels.
    for (int i = 15; i < kFieldCount; ++i) header[static_cast<std::size_t>(i)] = u"欄" + ToU16(i);
    EXPECT_EQ(OwnFormatFields(header), all);
    EXPECT_EQ(GuessFromHeader(header), all);
    EXPECT_TRUE(GuessHasHeader({header}));
    // One column short is no longer the own layout, so the result is empty.
    header.pop_back();
    EXPECT_TRUE(OwnFormatFields(header).empty());
}

// Columns are guessed from the values of rows 0 to 7 of the eight columns. A column of plain
// letters gets 0. Rows of values like these are taken as data, not a header.
TEST(ImportGuess, FieldsFromValues) {
    const ImportRows rows = {
        {u"山田　太郎", u"やまだ　たろう", u"100-0001", u"東京都千代田区1-1", u"03-1234-5678",
         u"taro@example.jp", u"S50.1.5", u"abc"},
        {u"佐藤花子", u"サトウ ハナコ", u"〒0600001", u"北海道札幌市中央区", u"090-1111-2222",
         u"http://example.jp", u"1980/2/3", u"def"},
        {u"鈴木一郎", u"", u"5300001", u"大阪府大阪市北区梅田", u"0612345678", u"", u"1990-12-31",
         u""},
    };
    EXPECT_EQ(GuessFromValues(rows, 0, 8),
              (std::vector<int>{N(F::Name), N(F::Kana), N(F::PostalCode), N(F::Address),
                                N(F::Phone), N(F::MailOrUrl), N(F::BirthText), 0}));
    EXPECT_FALSE(GuessHasHeader(rows));
}

// By these cases a header needs its cells to be known words. A single value such as a postal code
// among them marks the row as data, and unknown words like "a" and "b" are no header either.
TEST(ImportGuess, HeaderOrNot) {
    const std::pair<std::vector<std::u16string>, bool> cases[] = {
        {{u"氏名", u"住所"}, true},
        {{u"No", u"名前", u"備考"}, true},
        {{u"山田太郎", u"東京都"}, false},
        {{u"住所", u"100-0001"}, false},  // a value among the words: data
        {{u"a", u"b"}, false},
    };
    for (const auto& [row, header] : cases) EXPECT_EQ(GuessHasHeader({row}), header) << U8(row[0]);
}

// ImportFieldByName reads the labels and aliases back. "-" and the not-imported label give 0.
// "氏名", a header word but no field label here, gives -1.
TEST(ImportGuess, FieldNamesBothWays) {
    EXPECT_EQ(ImportFieldName(0), u"取り込まない");
    EXPECT_EQ(ImportFieldName(N(F::MailOrUrl)), u"Eメール or ホームページ");
    EXPECT_EQ(ImportFieldByName(u"〒"), N(F::PostalCode));
    EXPECT_EQ(ImportFieldByName(u"生年月日（記入）"), N(F::BirthText));
    EXPECT_EQ(ImportFieldByName(u"-"), 0);
    EXPECT_EQ(ImportFieldByName(u"取り込まない"), 0);
    EXPECT_EQ(ImportFieldByName(u"氏名"), -1);
}

// The line of one row mapped as `fields`, without its No. and registration time.
std::u16string Entry(const std::vector<std::u16string>& row, const std::vector<int>& fields) {
    // IsOwnLayout tells ImportedLine whether the row is the program's own layout, whose values are
    // copied rather than reworked.
    return ImportedLine(row, fields, kNow, IsOwnLayout(fields));
}

// The expected lines show the form's rules. The name gets a full-width space and katakana readings
// become hiragana. A dropped leading zero is restored in the postal code and phone. The address
// comma is stored as "~", and the birth text is kept with its parsed date after it. Expectation
// defaults to 不明, and a home page or non-address sets the second flag ON.
TEST(ImportPlan, RowsBecomeEntriesAsTheFormMakesThem) {
    const std::vector<int> f{N(F::Name),  N(F::Kana),      N(F::PostalCode), N(F::Address),
                             N(F::Phone), N(F::MailOrUrl), N(F::BirthText)};
    const struct {
        std::vector<std::u16string> row;
        const char16_t* line;
    } cases[] = {
        {{u"山田 太郎", u"ヤマダ　タロウ", u"1000001", u"東京都千代田区1,2", u"０３（1234）5678",
          u"taro@example.jp", u"S50.1.5"},
         u"No.0000,山田　太郎,やまだ　たろう,100-0001,東京都千代田区1~2,03(1234)5678,"
         u"taro@example.jp,S50.1.5,1975/01/05,OFF,OFF,OFF,OFF,2025/01/15 10:00:00,不明,,,,,,,"},
        // Leading zeros a spreadsheet dropped; a half-width reading; a home page sets 不要.
        {{u"佐藤", u"ｻﾄｳ ﾊﾅｺ", u"600001", u"", u"9012345678", u"http://example.jp", u"1980-02-03"},
         u"No.0000,佐藤,さとう　はなこ,060-0001,,09012345678,http://example.jp,1980-02-03,"
         u"1980/02/03,OFF,ON,OFF,OFF,2025/01/15 10:00:00,不明,,,,,,,"},
        // A reading alone is enough; a mail address that is none sets 不要 as the form does.
        {{u"", u"すずき", u"〒530-0001", u"", u"", u"suzuki at example", u"不明"},
         u"No.0000,,すずき,530-0001,,,suzuki at example,不明,    /  /  ,OFF,ON,OFF,OFF,"
         u"2025/01/15 10:00:00,不明,,,,,,,"},
        // Neither name nor reading: a problem.
        {{u"", u" ", u"100-0001", u"東京都", u"", u"", u""}, u""},
    };
    // A row with neither name nor reading gives an empty line, which PlanImport counts as a
    // problem.
    for (const auto& c : cases) EXPECT_EQ(U8(Entry(c.row, f)), U8(c.line)) << U8(c.row[0]);
}

// Two columns mapped to Remark2 are joined with a full-width space, and "~" becomes "～". Votes
// drop their commas, and "ON" or "○" set a flag. A registration time is written zero-padded.
TEST(ImportPlan, MappedFlagsExpectationVotesAndTimes) {
    const std::vector<int> f{N(F::Name),        N(F::NoPhone), N(F::NoFlyer),
                             N(F::Expectation), N(F::Votes),   N(F::Registered),
                             N(F::Remark2),     N(F::Joint1),  N(F::Remark2)};
    EXPECT_EQ(
        U8(Entry({u"山田", u"ON", u"○", u"△", u"1,200", u"2020/3/4 5:06:07", u"a~b", u"花子", u"c"},
                 f)),
        U8(u"No.0000,山田,,,,,,,    /  /  ,ON,OFF,ON,OFF,2020/03/04 05:06:07,△,1200,,a～b　c,,"
           u"花子,,"));
    // Values that are not what the fields hold fall back to the form's empty values.
    EXPECT_EQ(U8(Entry({u"山田", u"x", u"", u"?", u"多数", u"昨日"}, f)),
              U8(u"No.0000,山田,,,,,,,    /  /  ,OFF,OFF,OFF,OFF,2025/01/15 10:00:00,不明,,,,,,,"));
}

// In the own layout every field is copied as it stands, with no reading or postal rework. Only the
// No. is reset to "0000", for NumberLines to fill.
TEST(ImportPlan, OwnLayoutKeepsEveryField) {
    const std::u16string line =
        u"No.0042,山田 太郎,ヤマダ,1000001,東京都~千代田区,03-1111-2222,a@b.jp,S50.1.5,1975/01/05,"
        u"ON,OFF,ON,OFF,2020/01/02 03:04:05,○,3,備考１,備考２,備考３,花子,次郎,三郎";
    std::vector<std::u16string> row;
    for (int n = 1; n <= kFieldCount; ++n) row.push_back(GetField(n, line).text);
    std::vector<int> all(kFieldCount);
    for (int i = 0; i < kFieldCount; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(U8(Entry(row, all)), U8(u"No.0000" + line.substr(7)));
    // The birth-month CSV writes the stored comma as a comma.
    row[4] = u"東京都,千代田区";
    EXPECT_EQ(U8(Entry(row, all)), U8(u"No.0000" + line.substr(7)));
}

// As these rows show, a duplicate is the same name, ignoring the space, together with the same
// address or phone, found in the roster or an earlier row. The first mapping member is true, so
// row 0 is skipped as a header. An all-empty row is no problem, and LeftOutCsv writes a reason
// column in front of each left-out row.
TEST(ImportPlan, DuplicatesAndProblemsLeftOut) {
    const std::vector<std::u16string> roster{
        u"No.0001,山田　太郎,,,東京都千代田区1,,,,    /  /  ,OFF,OFF,OFF,OFF,2024/01/01 00:00:00,"
        u"不明,,,,,,,"};
    const ImportRows rows{
        {u"名前", u"住所", u"電話"},
        {u"山田 太郎", u"東京都千代田区1", u""},    // the roster's: name and address
        {u"佐藤花子", u"大阪府", u"06-1111-2222"},  // new
        {u"佐藤花子", u"京都府", u"06-1111-2222"},  // an earlier row's: name and phone
        {u"", u"名古屋市", u""},                    // neither name nor reading
        {u"", u"", u""},                            // empty: no row at all
        {u"山田太郎", u"神奈川県", u""},            // same name, other address: new
    };
    ImportMapping m{true, {N(F::Name), N(F::Address), N(F::Phone)}, false};
    ImportPlan plan = PlanImport(rows, m, roster, kNow);
    EXPECT_EQ(plan.lines.size(), 2u);
    EXPECT_EQ(plan.duplicates, 2);
    EXPECT_EQ(plan.problems, 1);
    EXPECT_EQ(U8(LeftOutCsv(rows, m, plan)),
              U8(u"理由,名前,住所,電話\r\n重複,山田 太郎,東京都千代田区1,\r\n重複,佐藤花子,京都府,"
                 u"06-1111-2222\r\n名前なし,,名古屋市,\r\n"));
    // Keeping duplicates adds both duplicate rows back, making 4 lines, and counts none.
    m.keepDuplicates = true;
    plan = PlanImport(rows, m, roster, kNow);
    EXPECT_EQ(plan.lines.size(), 4u);
    EXPECT_EQ(plan.duplicates, 0);

    // Numbering continues after the last roster line's No.0001, so the four lines get 0002 to
    // 0005.
    NumberLines(plan.lines, &roster.back());
    EXPECT_EQ(plan.lines.front().substr(0, 8), u"No.0002,");
    EXPECT_EQ(plan.lines.back().substr(0, 8), u"No.0005,");

    // A cancel from the progress stops the plan.
    plan = PlanImport(rows, m, roster, kNow, [](std::size_t) { return false; });
    EXPECT_TRUE(plan.cancelled);
}

// The loops build 8064 texts from era letters, numbers and separators. QuickBirthDate returns no
// outer value for texts it leaves to the full parser. For the rest, its date must equal
// ParseBirthDate's once "-" is replaced by "/". More than 1000 must be handled quickly, so the
// check is not empty.
TEST(ImportPlan, QuickBirthDatesReadAsTheFormReadsThem) {
    int quick = 0;
    for (const char16_t* era : {u"", u"M", u"T", u"S", u"H", u"R", u"X"})
        for (const char16_t* a : {u"1", u"05", u"50", u"64", u"123", u"1975", u"2024", u"12345"})
            for (const char16_t* b : {u"0", u"1", u"02", u"12", u"13", u"123"})
                for (const char16_t* c : {u"1", u"05", u"29", u"31", u"32", u"123"})
                    for (const char16_t* sep : {u".", u"/", u"-", u"年"}) {
                        const std::u16string text = std::u16string(era) + a + sep + b + sep + c;
                        const std::optional<std::optional<DateTime>> q = QuickBirthDate(text);
                        if (!q) continue;
                        ++quick;
                        EXPECT_EQ(*q, ParseBirthDate(ReplaceAll(text, u"-", u"/"))) << U8(text);
                    }
    EXPECT_GT(quick, 1000);
}

// Zero-padding codes restore leading zeros, including through "\-" and the conditional sections.
// The date id 14, date-time id 22 and the date codes all print the year, month and day, with the
// time added for id 22. "General", "@", "0%" and id 3 show the bare value.
TEST(Xlsx, NumbersAsTheirFormatsShowThem) {
    const struct {
        double value;
        int id;
        const char16_t* code;
        const char16_t* shown;
    } cases[] = {
        {600001, 164, u"000-0000", u"060-0001"},
        {600001, 164, u"000\\-0000", u"060-0001"},
        {600001, 164, u"0000000", u"0600001"},
        {600001, 164, u"[<=999]000;[<=9999]000-00;000-0000", u"060-0001"},
        {9012345678, 165, u"00000000000", u"09012345678"},
        {312345678, 165, u"0#-####-####", u"03-1234-5678"},
        {27399, 14, u"", u"1975/01/05"},
        {27399, 166, u"yyyy/m/d", u"1975/01/05"},
        {27399, 167, u"[$-ja-JP]ggge\"年\"m\"月\"d\"日\"", u"1975/01/05"},
        {45000.5, 22, u"", u"2023/03/15 12:00:00"},
        {61, 14, u"", u"1900/03/01"},
        {123, 0, u"", u"123"},
        {600001, 164, u"General", u"600001"},
        {27399, 165, u"mm/dd/yy", u"1975/01/05"},
        {123.25, 0, u"", u"123.25"},
        {1234, 3, u"", u"1234"},
        {0.5, 168, u"0%", u"0.5"},
        {42, 169, u"@", u"42"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(FormatCellNumber(c.value, c.id, c.code)), U8(c.shown)) << U8(c.code);
}

// The namespace prefix is dropped from the name, and the comment and declaration are skipped.
// Entity and character references are decoded to UTF-8 in both attributes and text. A self-closing
// tag is a Start followed by its own End, and CDATA comes as separate text kept raw.
TEST(Xlsx, XmlTagsTextAndReferences) {
    XmlScan x(
        "<?xml version=\"1.0\"?><!-- c --><x:a k='1 &amp; 2' b=\"&#x41;&#66;\"><b/>t&lt;&#x65e5;"
        "<![CDATA[<raw>]]></x:a>");
    ASSERT_EQ(x.Next(), XmlScan::Kind::Start);
    EXPECT_EQ(x.name(), "a");
    EXPECT_EQ(x.Attr("k"), "1 & 2");
    EXPECT_EQ(x.Attr("b"), "AB");
    EXPECT_EQ(x.Attr("none"), "");
    ASSERT_EQ(x.Next(), XmlScan::Kind::Start);
    EXPECT_TRUE(x.selfClosing());
    ASSERT_EQ(x.Next(), XmlScan::Kind::End);
    ASSERT_EQ(x.Next(), XmlScan::Kind::Text);
    EXPECT_EQ(x.text(), "t<\xE6\x97\xA5");
    ASSERT_EQ(x.Next(), XmlScan::Kind::Text);
    EXPECT_EQ(x.text(), "<raw>");
    ASSERT_EQ(x.Next(), XmlScan::Kind::End);
    EXPECT_EQ(x.Next(), XmlScan::Kind::Done);
}

// A zip container of stored members.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& members) {
    auto u16 = [](std::string& s, std::uint32_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::string& s, std::uint32_t v) {
        u16(s, v & 0xFFFF);
        u16(s, v >> 16);
    };
    std::string zip, central;
    for (const auto& [name, data] : members) {
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        u32(zip, 0x04034b50);
        // These are the version needed, flags, method 0 (stored), time and date.
        for (std::uint32_t v : {20u, 0u, 0u, 0u, 0u}) u16(zip, v);
        u32(zip, 0);  // crc, not checked
        u32(zip, size);
        u32(zip, size);
        u16(zip, nameSize);
        u16(zip, 0);
        zip += name + data;
        u32(central, 0x02014b50);
        // These are the version made by, version needed, flags, method, time and date.
        for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0u}) u16(central, v);
        u32(central, 0);
        u32(central, size);
        u32(central, size);
        // These are the name length, extra and comment lengths, disk number and internal
        // attributes. External attributes and the local header's offset follow.
        for (std::uint32_t v : {nameSize, 0u, 0u, 0u, 0u}) u16(central, v);
        u32(central, 0);
        u32(central, offset);
        central += name;
    }
    const auto at = static_cast<std::uint32_t>(zip.size());
    zip += central;
    u32(zip, 0x06054b50);
    // Both disk numbers are 0, followed by the entry count on this disk and in total.
    for (std::uint32_t v : {0u, 0u, static_cast<std::uint32_t>(members.size()),
                            static_cast<std::uint32_t>(members.size())})
        u16(zip, v);
    u32(zip, static_cast<std::uint32_t>(central.size()));
    u32(zip, at);
    u16(zip, 0);
    return zip;
}

// The first listed sheet has r:id rId7, whose absolute target is sheet3.xml, so that sheet is read
// rather than sheet1.xml. The shared strings test that phonetic runs are skipped and rich runs
// joined. A cell's s attribute indexes cellXfs to find its number format.
TEST(Xlsx, FirstSheetWithSharedAndInlineStrings) {
    const std::string workbook =
        "<workbook><sheets><sheet name=\"名簿\" sheetId=\"3\" r:id=\"rId7\"/><sheet name=\"x\" "
        "r:id=\"rId1\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/sheet3.xml\"/></Relationships>";
    const std::string shared =
        "<sst><si><t>氏名</t><rPh sb=\"0\" eb=\"2\"><t>シメイ</t></rPh></si>"
        "<si><r><t>山田</t></r><r><t xml:space=\"preserve\">　太郎</t></r></si><si><t/></si></sst>";
    const std::string styles =
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"000\\-0000\"/></numFmts>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/>"
        "</cellXfs></styleSheet>";
    const std::string sheet =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" "
        "t=\"inlineStr\"><is><t>〒</t></is></c></row><row r=\"2\"/><row r=\"4\"><c r=\"A4\" "
        "t=\"s\">"
        "<v>1</v></c><c r=\"B4\" s=\"2\"><v>27399</v></c><c r=\"C4\" s=\"1\"><v>600001</v></c>"
        "<c r=\"D4\" t=\"b\"><v>1</v></c><c r=\"E4\" t=\"str\"><v>=x</v></c></row></sheetData>"
        "</worksheet>";
    const std::string zip = StoredZip({{"xl/workbook.xml", workbook},
                                       {"xl/_rels/workbook.xml.rels", rels},
                                       {"xl/sharedStrings.xml", shared},
                                       {"xl/styles.xml", styles},
                                       {"xl/worksheets/sheet1.xml", "<worksheet/>"},
                                       {"xl/worksheets/sheet3.xml", sheet}});
    const std::optional<ImportRows> rows = ReadImportRows(zip, nullptr);
    ASSERT_TRUE(rows);
    // The empty row 2 and the missing row 3 are dropped, and the missing B1 becomes an empty cell.
    // The boolean 1 reads "TRUE", and a str cell gives its text as is.
    EXPECT_EQ(*rows, (ImportRows{{u"氏名", u"", u"〒"},
                                 {u"山田　太郎", u"1975/01/05", u"060-0001", u"TRUE", u"=x"}}));
    // A zip without a workbook, and damaged containers, are no workbooks.
    EXPECT_FALSE(ReadImportRows(StoredZip({{"a.txt", "x"}}), nullptr));
    // Half a container has no central directory to read from.
    EXPECT_FALSE(ReadImportRows(zip.substr(0, zip.size() / 2), nullptr));
}

// "x" gets PostalCode with the header, from the value below it, but 0 without one. The field names
// list has 23 entries.
TEST(ImportFile, PreviewGuessesBothWays) {
    const ImportRows rows{{u"お名前", u"メモ", u"x"}, {u"山田太郎", u"a", u"100-0001"}};
    const ImportPreview p = BuildPreview(rows, u"a.csv");
    EXPECT_TRUE(p.header);
    EXPECT_EQ(p.columns, 3u);
    EXPECT_EQ(p.withHeader, (std::vector<int>{N(F::Name), N(F::Remark1), N(F::PostalCode)}));
    EXPECT_EQ(p.withoutHeader, (std::vector<int>{N(F::Name), 0, 0}));
    EXPECT_EQ(p.fieldNames.size(), 23u);
}

}  // namespace
}  // namespace zl
