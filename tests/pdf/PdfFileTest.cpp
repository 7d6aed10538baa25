// The real PDF files of the address printing, written by the Qt printer and read back with
// poppler's tools: the page size and count from pdfinfo, and where every word landed from
// pdftotext -bbox. This file's main runs every test of the program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "export/AddressPrint.h"
#include "platform/TextUtil.h"
#include "ui/QtPdfPrinter.h"

namespace zl {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Line i of a generated roster: addresses with and without a second part, joint names on some.
std::u16string Entry(int i) {
    static const char16_t* const kNames[] = {u"山田　太郎", u"佐藤一郎", u"長谷川　ゆき",
                                             u"寿限無寿限無五劫の擦り切れ　海砂利水魚"};
    static const char16_t* const kAddresses[] = {
        u"東京都中央区1-2-3　中央ビル5F", u"港区1-1",
        u"北海道札幌市中央区北一条西二丁目一番地札幌市役所本庁舎内特別区域第三号棟四階南側事務室前",
        u"大阪府大阪市北区梅田3-1-1　（グランフロント）タワーＢ棟"};
    static const char16_t* const kJoints[] = {u",,", u"花子,,", u"花子,一郎,七文字の名前だ"};
    const std::size_t k = static_cast<std::size_t>(i);
    return u"No." + ZeroPad(i % 10000, 4) + u"," + kNames[k % 4] + u",かな," +
           ZeroPad(100 + i % 900, 3) + u"-" + ZeroPad(i % 10000, 4) + u"," +
           kAddresses[(k + 1) % 4] +
           u",03-1111-2222,,,1975/01/05,OFF,OFF,OFF,OFF,2024/04/01 10:00:00,不明,1,,,," +
           kJoints[k % 3];
}

class PdfFile : public ::testing::Test {
protected:
    // Writes the document of `count` entries; its path.
    std::string Write(AddressPrintKind kind, int count, int start = 0, Sender sender = {}) {
        std::vector<std::u16string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back(Entry(i));
        const std::vector<char> exported(lines.size(), 1);
        AddressPrintJob job;
        job.kind = kind;
        job.labels.start = start;
        job.sender = std::move(sender);
        const std::string path = dir_.filePath(QStringLiteral("out.pdf")).toStdString();
        QtPdfPrinter printer;
        EXPECT_TRUE(WriteAddressPdf(printer, FromUtf8(path), job, lines, exported, {}));
        return path;
    }

    QTemporaryDir dir_;
};

struct Info {
    int pages = 0;
    double width = 0, height = 0;  // points
};

Info PdfInfo(const std::string& path) {
    const std::string out = Run("pdfinfo '" + path + "'");
    Info info;
    std::smatch m;
    if (std::regex_search(out, m, std::regex("Pages:\\s+(\\d+)"))) info.pages = std::stoi(m[1]);
    if (std::regex_search(out, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
        info.width = std::stod(m[1]), info.height = std::stod(m[2]);
    return info;
}

struct Word {
    int page;
    double xMin, yMin, xMax, yMax;  // millimetres
    std::string text;
};

std::vector<Word> Words(const std::string& path) {
    const std::string out = Run("pdftotext -bbox '" + path + "' -");
    std::vector<Word> words;
    int page = 0;
    const std::regex tag(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
        "yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m.str(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(m[1]) / kPointsPerMm, std::stod(m[2]) / kPointsPerMm,
                         std::stod(m[3]) / kPointsPerMm, std::stod(m[4]) / kPointsPerMm, m[5]});
    }
    return words;
}

TEST_F(PdfFile, PageSizesAndCounts) {
    struct Case {
        AddressPrintKind kind;
        int entries, pages;
        double width, height;  // points; the writer rounds a page's size to whole points
    } cases[] = {
        {AddressPrintKind::Labels, 1, 1, 595.28, 841.89},
        {AddressPrintKind::Labels, 12, 1, 595.28, 841.89},
        {AddressPrintKind::Labels, 13, 2, 595.28, 841.89},
        {AddressPrintKind::Labels, 3001, 251, 595.28, 841.89},
        {AddressPrintKind::Postcards, 1, 1, 283.46, 419.53},
        {AddressPrintKind::Postcards, 13, 13, 283.46, 419.53},
    };
    for (const Case& c : cases) {
        const Info info = PdfInfo(Write(c.kind, c.entries));
        EXPECT_EQ(info.pages, c.pages) << c.entries;
        EXPECT_NEAR(info.width, c.width, 0.6) << c.entries;
        EXPECT_NEAR(info.height, c.height, 0.6) << c.entries;
    }
}

TEST_F(PdfFile, EveryLabelsWordsInsideItsCell) {
    // 13 labels from the fourth position: page 1 holds positions 3 to 11, page 2 positions 0
    // to 3.
    const LabelSheet sheet;
    const std::vector<Word> words = Words(Write(AddressPrintKind::Labels, 13, 3));
    ASSERT_FALSE(words.empty());
    std::vector<std::vector<int>> perCell(2, std::vector<int>(12));
    for (const Word& w : words) {
        ASSERT_GE(w.page, 1);
        ASSERT_LE(w.page, 2);
        int cell = -1;
        for (int i = 0; i < 12; ++i) {
            const Rect r = LabelCell(sheet, i);
            if (w.xMin >= r.x && w.xMax <= r.x + r.width && w.yMin >= r.y &&
                w.yMax <= r.y + r.height)
                cell = i;
        }
        EXPECT_GE(cell, 0) << "page " << w.page << " word " << w.text << " at " << w.xMin << ","
                           << w.yMin << " - " << w.xMax << "," << w.yMax;
        if (cell >= 0)
            ++perCell[static_cast<std::size_t>(w.page - 1)][static_cast<std::size_t>(cell)];
    }
    for (int i = 0; i < 12; ++i) {
        const bool used1 = i >= 3, used2 = i <= 3;
        EXPECT_EQ(perCell[0][static_cast<std::size_t>(i)] > 0, used1) << "page 1 cell " << i;
        EXPECT_EQ(perCell[1][static_cast<std::size_t>(i)] > 0, used2) << "page 2 cell " << i;
    }
}

// The smallest letters on paper, as the PDF holds them: on a sheet of labels of every entry of
// the fixture (the longest address among them), the height of each word's box; on the
// postcard of the longest address, the width of each glyph of its vertical columns (below the
// postal code boxes). A hundredth of a millimetre of rounding is allowed.
TEST_F(PdfFile, SmallestLetterHeights) {
    const std::vector<Word> label = Words(Write(AddressPrintKind::Labels, 12));
    ASSERT_FALSE(label.empty());
    double smallest = 1e9;
    for (const Word& w : label) smallest = std::min(smallest, w.yMax - w.yMin);
    std::cout << "smallest letter height on the label sheet: " << smallest << " mm" << std::endl;
    EXPECT_GE(smallest + 0.01, kLabelMinSize);

    // Entry 1 has the longest address of the fixture.
    ASSERT_NE(ToUtf8(Entry(1)).find("北海道札幌市"), std::string::npos);
    const std::vector<Word> card = Words(Write(AddressPrintKind::Postcards, 1));
    ASSERT_FALSE(card.empty());
    smallest = 1e9;
    for (const Word& w : card)
        if (w.yMin > 22.0) smallest = std::min(smallest, w.xMax - w.xMin);
    std::cout << "smallest letter height on the postcard: " << smallest << " mm" << std::endl;
    EXPECT_GE(smallest + 0.01, kPostcardMinSize);
}

TEST_F(PdfFile, PostcardDigitsInsideTheirBoxes) {
    const std::string path = Write(AddressPrintKind::Postcards, 4, 0,
                                   {u"後援会事務所", u"100-0005", u"千代田区丸の内1-1"});
    const std::vector<Word> words = Words(path);
    const std::array<Rect, 7> boxes = PostalCodeBoxes();
    for (int page = 1; page <= 4; ++page) {
        const std::string digits =
            ToUtf8(PostalDigits(ZeroPad(100 + page % 900, 3) + u"-" + ZeroPad(page, 4)));
        std::string found;
        for (const Word& w : words) {
            if (w.page != page || w.yMax > 22.0) continue;
            // Each digit a word of its own, in the box of its place with 0.5 mm to spare.
            ASSERT_LT(found.size(), 7u) << w.text;
            const Rect& b = boxes[found.size()];
            EXPECT_GE(w.xMin, b.x + 0.5) << page << " " << w.text;
            EXPECT_LE(w.xMax, b.x + b.width - 0.5) << page << " " << w.text;
            EXPECT_GE(w.yMin, b.y + 0.5) << page << " " << w.text;
            EXPECT_LE(w.yMax, b.y + b.height - 0.5) << page << " " << w.text;
            found += w.text;
        }
        EXPECT_EQ(found, digits) << "page " << page;
    }
}

// A PDF is made for others to open too: the modes the umask allows of 0666, not the 0600 of
// the temporary file it is written as.
TEST_F(PdfFile, ModesFromTheUmask) {
    namespace fs = std::filesystem;
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        const mode_t before = ::umask(mask);
        const fs::path path = Write(AddressPrintKind::Labels, 1);
        ::umask(before);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
        fs::remove(path);
    }
}

TEST_F(PdfFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    namespace fs = std::filesystem;
    const fs::path dir = dir_.path().toStdString();
    const std::vector<std::u16string> lines = {Entry(1)};
    const std::vector<char> all = {1};
    QtPdfPrinter printer;
    // A folder where the file goes, and a folder that does not exist.
    fs::create_directory(dir / "taken.pdf");
    for (const fs::path& target : {dir / "taken.pdf", dir / "missing" / "x.pdf"}) {
        EXPECT_FALSE(WriteAddressPdf(printer, FromUtf8(target.string()), {}, lines, all, {}))
            << target;
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken.pdf"));
    // An existing file is replaced whole.
    const fs::path old = dir / "old.pdf";
    std::ofstream(old) << "old";
    EXPECT_TRUE(WriteAddressPdf(printer, FromUtf8(old.string()), {}, lines, all, {}));
    EXPECT_EQ(PdfInfo(old.string()).pages, 1);
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++entries;
        EXPECT_NE(e.path().filename().string().front(), '.') << e.path();  // no temporary
    }
    EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace zl

// "zorvel_pdf --samples DIR" writes the sample pages of the README into DIR instead:
// labels.pdf (a sheet of twelve) and postcard.pdf (one card with a sender).
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--samples") {
        const std::string dir = argv[2];
        std::vector<std::u16string> lines;
        for (int i = 1; i <= 12; ++i) lines.push_back(zl::Entry(i));
        const std::vector<char> all(lines.size(), 1);
        zl::QtPdfPrinter printer;
        zl::AddressPrintJob job;
        bool ok =
            zl::WriteAddressPdf(printer, zl::FromUtf8(dir + "/labels.pdf"), job, lines, all, {});
        job.kind = zl::AddressPrintKind::Postcards;
        job.sender = {u"山田太郎後援会", u"100-0005", u"東京都千代田区丸の内1-1-1"};
        const std::vector<std::u16string> one = {zl::Entry(2)};
        ok = zl::WriteAddressPdf(printer, zl::FromUtf8(dir + "/postcard.pdf"), job, one, {1}, {}) &&
             ok;
        return ok ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
