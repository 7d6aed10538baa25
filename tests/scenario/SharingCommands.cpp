// Commands for a data file shared with other windows: the file watch's looks, another window
// holding the data file's lock, and the wait cursor.
#include "Scenario.h"
#include "platform/DataFileLock.h"

namespace scenario {

namespace {

// poll [quick]: the file watch looks at the data file now, as when the window becomes active
// (the bytes compared); "quick": as the 2-second look and the file-system watch do (size and
// times only, the bytes when those differ).
void Poll(Scenario& s, const Command& c) {
    if (!s.NeedWindow()) return;
    const bool quick = c.args.size() > 1 && s.Arg(c, 1) == "quick";
    if (c.args.size() > 1 && !quick) return s.Fail("poll takes only \"quick\"");
    if (!s.fileWatch_.Fire(!quick)) s.Fail("the window watches no data file");
}

// holdlock COMPUTER USER PID: another window (another process) takes the data file's lock and
// names itself so in the lock file; it keeps the lock until "releaselock". A save meanwhile
// waits about 5 seconds (the pauses are recorded, nothing waits) and then keeps its change.
void HoldLock(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 4)) return;
    std::string error;
    const std::string content =
        zl::LockFileContent(s.Text(c, 1), s.Text(c, 2), std::atol(s.Arg(c, 3).c_str()));
    if (!s.otherLock_.Hold(s.base_ / "data" / "Data.csv", content, error)) s.Fail(error);
}

// releaselock: the other window ends and its lock is free.
void ReleaseLock(Scenario& s, const Command&) { s.otherLock_.Release(); }

// expect waitcursor N: the wait cursor was shown N times so far, and is hidden now.
void ExpectWaitCursor(Scenario& s, const Command& c) {
    if (!s.NeedArgs(c, 3)) return;
    const int n = std::atoi(s.Arg(c, 2).c_str());
    if (s.waitCursor_.shown != n)
        s.Expected(std::to_string(n) + " wait cursors", std::to_string(s.waitCursor_.shown));
    if (s.waitCursor_.visible) s.Fail("the wait cursor is still shown");
}

const Register commands(Commands(),
                        {{"poll", Poll}, {"holdlock", HoldLock}, {"releaselock", ReleaseLock}});
const Register expectations(Expectations(), {{"waitcursor", ExpectWaitCursor}});

}  // namespace

}  // namespace scenario
