/*
 * Checks when a link target is refused as a program, and which name the refusal shows.
 * ProgramOfTarget judges file: URLs and bare paths by extension, in any letter case, after
 * percent-decoding and dropping the query and fragment. An existing local file is also judged by
 * its execute bit. Web and mail links are opened whatever their names. IsProgramName holds the
 * extension list, and TargetFile turns a file: URL into a local path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/FileSystem.h"
#include "platform/ProgramLink.h"
#include "tests/unit/TempFolder.h"

namespace zl {
namespace {

TEST(ProgramLink, FileTargetsThatNameProgramsAreRefusedByName) {
    struct Case {
        std::u16string_view target;
        std::optional<std::u16string> program;  // the name the message shows; none: opened
    };
    const Case cases[] = {
        {u"file:///srv/share/setup.exe", u"setup.exe"},
        {u"file:///srv/share/SETUP.EXE", u"SETUP.EXE"},
        {u"file:///srv/a/start.Bat", u"start.Bat"},
        {u"file:///home/u/Desktop/app.desktop", u"app.desktop"},
        {u"file:///tmp/install.sh#top", u"install.sh"},
        {u"file:///tmp/tool.AppImage?x=1", u"tool.AppImage"},
        {u"file:///c:/Users/u/link.lnk", u"link.lnk"},
        {u"file:///c:/x/app.appref-ms", u"app.appref-ms"},
        {u"file:///c:/x/a.vbs.", u"a.vbs."},                     // Windows drops the trailing dot
        {u"file:///c:/x/run.exe::$DATA", u"run.exe::$DATA"},     // a stream of run.exe
        {u"file:///srv/%E8%A8%AD%E5%AE%9A.%65xe", u"設定.exe"},  // escapes decoded
        {u"file://server/share/tool.jar", u"tool.jar"},
        {u"/srv/share/start.cmd", u"start.cmd"},
        {u"fileserver\\share\\x.ps1", u"x.ps1"},
        // Documents, folders, web and mail links are opened.
        {u"file:///srv/share/資料.pdf", std::nullopt},
        {u"file:///srv/share/exe", std::nullopt},
        {u"file:///srv/share/setup.exe.pdf", std::nullopt},
        {u"file:///srv/share/", std::nullopt},
        {u"http://example.jp/setup.exe", std::nullopt},
        {u"https://example.jp/a.desktop", std::nullopt},
        {u"mailto:a@example.jp?subject=a.bat", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target.begin(), c.target.end()));
        // The trailing dot and the "::$DATA" suffix are kept in the shown name, yet those targets
        // still count as programs. An extension only in the middle, as in setup.exe.pdf, does not
        // count.
        EXPECT_EQ(ProgramOfTarget(c.target), c.program);
    }
}

TEST(ProgramLink, EveryProgramExtensionInAnyCase) {
    for (std::u16string_view e :
         {u".exe", u".com",       u".bat",     u".cmd", u".scr",  u".pif",     u".msi",
          u".msc", u".lnk",       u".url",     u".hta", u".js",   u".jse",     u".vbs",
          u".vbe", u".wsf",       u".wsh",     u".ps1", u".psm1", u".reg",     u".cpl",
          u".jar", u".appref-ms", u".desktop", u".sh",  u".run",  u".AppImage"}) {
        std::u16string upper(e);
        // Only a to z are raised by 32, so the hyphen stays and ".AppImage" becomes ".APPIMAGE".
        for (char16_t& c : upper)
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        EXPECT_TRUE(IsProgramName(u"a" + std::u16string(e)));
        EXPECT_TRUE(IsProgramName(u"a" + upper));
    }
    // Extensions that merely begin with a listed one, ".json" with ".js" and ".shtml" with ".sh",
    // are not programs.
    EXPECT_FALSE(IsProgramName(u"a.json"));
    EXPECT_FALSE(IsProgramName(u"a.shtml"));
    EXPECT_FALSE(IsProgramName(u"a.txt"));
}

// A file of this PC with an execute bit is a program whatever its name; a folder is not.
TEST(ProgramLink, ExecutableFilesAreRefused) {
    TempFolder folder("zorvel-programlink");
    const auto plain = folder.path() / "notes.txt";
    const auto program = folder.path() / "notes2.txt";
    // Each temporary stream closes at the end of its statement, so the file is written before its
    // permissions change.
    std::ofstream(plain) << "x";
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(ProgramOfTarget(PathText(plain)), std::nullopt);
    EXPECT_EQ(ProgramOfTarget(u"file://" + PathText(program)), u"notes2.txt");
    EXPECT_EQ(ProgramOfTarget(PathText(program)), u"notes2.txt");
    EXPECT_EQ(ProgramOfTarget(PathText(folder.path())), std::nullopt);
    // %20 decodes to a space and the fragment is dropped; a non-file scheme gives no path.
    EXPECT_EQ(TargetFile(u"file:///tmp/a%20b.pdf#p=2"), std::filesystem::path("/tmp/a b.pdf"));
    EXPECT_EQ(TargetFile(u"https://example.jp/a.pdf"), std::nullopt);
}

}  // namespace
}  // namespace zl
