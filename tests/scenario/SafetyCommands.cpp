// Commands and expectations for the data-safety scenarios: files in a chosen encoding or with
// exact bytes, symbolic links, and another copy of the program on the same folder.
#include "Scenario.h"
#include "platform/CodePage932.h"
#include "platform/TextUtil.h"

namespace scenario {

namespace {

// file PATH [cp932|utf8|utf8bom] [crlf|cr|lf|cut]: the block's lines in that encoding, each
// ended by CR LF (crlf, the default), by CR alone (cr) or by LF alone (lf); "cut": CR LF, but
// the last line without its end and cut after half of its bytes, as a file being copied over.
void File(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    const std::string encoding = c.args.size() > 2 ? s.Arg(c, 2) : "cp932";
    if (encoding != "cp932" && encoding != "utf8" && encoding != "utf8bom")
        return s.Fail("unknown encoding " + Show(encoding));
    const std::string ends = c.args.size() > 3 ? s.Arg(c, 3) : "crlf";
    if (ends != "crlf" && ends != "cr" && ends != "lf" && ends != "cut")
        return s.Fail("unknown line ends " + Show(ends));
    const std::string end = ends == "cr" ? "\r" : ends == "lf" ? "\n" : "\r\n";
    std::string bytes = encoding == "utf8bom" ? "\xEF\xBB\xBF" : "";
    std::size_t lastStart = 0;
    for (const std::string& l : c.block) {
        const std::u16string line = s.BlockLine(l);
        lastStart = bytes.size();
        bytes += (encoding == "cp932" ? zl::ToCp932(line) : zl::ToUtf8(line)) + end;
    }
    if (ends == "cut") bytes.resize(lastStart + (bytes.size() - lastStart - end.size()) / 2);
    s.WriteFile(s.PathOf(s.Arg(c, 1)), bytes);
}

// mkdir PATH: a folder at PATH (and the folders above it).
void MakeFolder(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    std::error_code ec;
    fs::create_directories(s.PathOf(s.Arg(c, 1)), ec);
    if (ec) s.Fail("cannot make the folder " + Show(s.Arg(c, 1)) + ": " + ec.message());
}

// remove PATH: whatever is at PATH goes (a folder with all it holds); nothing there is no
// error. A share that went away: "remove" its file, "file" it again when it comes back.
void Remove(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    std::error_code ec;
    fs::remove_all(s.PathOf(s.Arg(c, 1)), ec);
    if (ec) s.Fail("cannot remove " + Show(s.Arg(c, 1)) + ": " + ec.message());
}

// hexfile PATH HEX: exactly these bytes; blanks between the pairs of hex digits are ignored.
void HexFile(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 2)) return;
    std::string digits;
    for (std::size_t i = 2; i < c.args.size(); ++i)
        for (char ch : c.args[i])
            if (ch != ' ' && ch != '\t') digits += ch;
    if (digits.size() % 2 != 0) return s.Fail("an odd number of hex digits");
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::string pair = digits.substr(i, 2);
        if (pair.find_first_not_of("0123456789abcdefABCDEF") != pair.npos)
            return s.Fail("not a hex digit pair: " + Show(pair));
        bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
    }
    s.WriteFile(s.PathOf(s.Arg(c, 1)), bytes);
}

// symlink PATH TARGET: PATH becomes a symbolic link to TARGET (both relative to the program
// folder unless absolute).
void Symlink(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    const fs::path link = s.PathOf(s.Arg(c, 1));
    std::error_code ec;
    fs::create_directories(link.parent_path(), ec);
    fs::remove(link, ec);
    fs::create_symlink(s.PathOf(s.Arg(c, 2)), link, ec);
    if (ec) s.Fail("cannot make the link " + Show(s.Arg(c, 1)) + ": " + ec.message());
}

// otherprogram: another copy of the program runs on the same program folder and holds its lock.
void OtherProgram(Scenario& s, const Command&) {
    std::error_code ec;
    fs::create_directories(s.base_ / "data", ec);
    s.otherCopy_ = std::make_unique<zl::SystemFolderLock>();
    if (s.otherCopy_->TryLock(s.base_ / "data") != zl::LockResult::Taken)
        s.Fail("the other copy cannot take the lock");
}

// expect link PATH TARGET: PATH is still a symbolic link, and it leads to TARGET.
void ExpectLink(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 4)) return;
    const fs::path link = s.PathOf(s.Arg(c, 2));
    std::error_code ec;
    if (!fs::is_symlink(link, ec)) return s.Expected("a link " + Show(s.Arg(c, 2)), "none");
    fs::path to = fs::read_symlink(link, ec);
    if (to.is_relative()) to = link.parent_path() / to;
    const fs::path want = s.PathOf(s.Arg(c, 3));
    if (to.lexically_normal() != want.lexically_normal())
        s.Expected("a link to " + Show(want.string()), Show(to.string()));
}

const Register commands(Commands(), {{"file", File},
                                     {"hexfile", HexFile},
                                     {"symlink", Symlink},
                                     {"mkdir", MakeFolder},
                                     {"remove", Remove},
                                     {"otherprogram", OtherProgram}});
const Register expectations(Expectations(), {{"link", ExpectLink}});

}  // namespace

}  // namespace scenario
