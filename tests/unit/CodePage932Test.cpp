#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include "platform/CodePage932.h"

namespace zl {
namespace {

struct Cp932Case {
    std::u16string text;
    std::string bytes;
};

// The Windows mapping of the characters that Shift_JIS variants disagree on.
TEST(CodePage932, MapsTheWindowsWay) {
    const Cp932Case cases[] = {
        {u"～", "\x81\x60"},  // U+FF5E full-width tilde
        {u"―", "\x81\x5C"},   // U+2015
        {u"－", "\x81\x7C"},  // U+FF0D
        {u"‐", "\x81\x5D"},   // U+2010
        {u"∥", "\x81\x61"},   // U+2225
        {u"￢", "\x81\xCA"},  // U+FFE2 full-width not sign
        {u"￤", "\xFA\x55"},  // U+FFE4 full-width broken bar
        {u"\u00A5", "?"},     // yen sign: no best-fit backslash
        {u"\u203E", "?"},     // overline: no best-fit tilde
        {u"\u2013", "?"},     // en dash has no code
        {u"ｱ", "\xB1"},       // half-width katakana: one byte
        {u"ア", "\x83\x41"},  // full-width: two
        {u"山田,A~", "\x8E\x52\x93\x63,A~"},
        {u"\U0001F600x", "?x"},  // a surrogate pair becomes one "?"
        {u"①", "\x87\x40"},      // NEC special character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp932(c.text), c.bytes);
        EXPECT_EQ(Cp932Length(c.text), c.bytes.size());
    }
}

// Input methods and UTF-8 texts write a few characters in their JIS forms; code page 932 holds
// each under another code point, where Windows writes it too. Decoding gives that counterpart.
TEST(CodePage932, WritesJisFormsAsWindowsDoes) {
    struct Case {
        std::u16string text;
        std::string bytes;
        std::u16string decoded;
        std::u16string lacking;  // what the "?" stand for
    };
    const Case cases[] = {
        {u"\u301C", "\x81\x60", u"～", u""},  // wave dash
        {u"\u2212", "\x81\x7C", u"－", u""},  // minus sign
        {u"\u2016", "\x81\x61", u"∥", u""},
        {u"\u2014", "\x81\x5C", u"―", u""},
        {u"\u00A2", "\x81\x91", u"￠", u""},
        {u"\u00A3", "\x81\x92", u"￡", u""},
        {u"\u00AC", "\x81\xCA", u"￢", u""},
        {u"\u00A6", "\xFA\x55", u"￤", u""},
        {u"１\u2212２\u2212３", "\x82\x50\x81\x7C\x82\x51\x81\x7C\x82\x52", u"１－２－３", u""},
        {u"1\u301C3丁目",
         "1\x81\x60"
         "3\x92\x9A\x96\xDA",
         u"1～3丁目", u""},
        {u"a\u2016b\u2014c",
         "a\x81\x61"
         "b\x81\x5C"
         "c",
         u"a∥b―c", u""},
        // Beside characters the code page lacks: only those become "?".
        {u"\u2212\U0001F600\u301C\u00E9", "\x81\x7C?\x81\x60?", u"－?～?", u"\U0001F600\u00E9"},
        {u"\u00A3\u20AC\u00A2", "\x81\x92?\x81\x91", u"￡?￠", u"\u20AC"},
        {std::u16string(u"\xD800\u2212", 2), "?\x81\x7C", u"?－", std::u16string(u"\xD800", 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp932(c.text), c.bytes);
        EXPECT_EQ(FromCp932(c.bytes), c.decoded);
        EXPECT_EQ(Cp932Length(c.text), c.bytes.size());
        EXPECT_EQ(CharsCp932Lacks(c.text), c.lacking);
    }
    // Appended after earlier text, as the data file and the exports are written.
    std::string out = "No.";
    AppendToCp932(u"1\u22122", out);
    EXPECT_EQ(out,
              "No.1\x81\x7C"
              "2");
}

// Text from Windows is written byte for byte as the plain Windows table writes it: every
// character other than the JIS forms, each of the Basic Multilingual Plane.
TEST(CodePage932, EveryOtherCharacterIsWrittenAsThePlainTableWritesIt) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* plain = ucnv_open("windows-932", &err);
    ASSERT_TRUE(U_SUCCESS(err));
    ucnv_setSubstChars(plain, "?", 1, &err);
    ucnv_setFallback(plain, false);
    int jisForms = 0;
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        const char16_t c = static_cast<char16_t>(cp);
        if (Cp932Form(c) != c) {
            ++jisForms;
            continue;
        }
        char bytes[4];
        err = U_ZERO_ERROR;
        const int32_t n = ucnv_fromUChars(plain, bytes, sizeof bytes, &c, 1, &err);
        ASSERT_TRUE(U_SUCCESS(err));
        ASSERT_EQ(ToCp932(std::u16string_view(&c, 1)), std::string(bytes, n))
            << std::hex << static_cast<unsigned>(cp);
    }
    ucnv_close(plain);
    EXPECT_EQ(jisForms, 8);
}

TEST(CodePage932, RoundTripsEveryMappedText) {
    const std::u16string texts[] = {u"", u"No.0001,山田　太郎,やまだ　たろう,100-0005",
                                    u"東京都千代田区丸の内１丁目２－３", u"ﾃｽﾄ～―－‐①㈱"};
    for (const auto& t : texts) EXPECT_EQ(FromCp932(ToCp932(t)), t);
    EXPECT_EQ(FromCp932("\x81\x60"), u"～");
}

TEST(CodePage932, CharLength) {
    std::u16string t = u"aｱア\U0001F600";
    EXPECT_EQ(Cp932CharLength(t, 0), 1u);
    EXPECT_EQ(Cp932CharLength(t, 1), 1u);
    EXPECT_EQ(Cp932CharLength(t, 2), 2u);
    EXPECT_EQ(Cp932CharLength(t, 3), 1u);
}

}  // namespace
}  // namespace zl
