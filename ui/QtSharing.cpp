#include "ui/QtSharing.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/FileSystem.h"
#include "ui/QtConvert.h"

namespace zl {

void QtFileWatch::Start(const std::filesystem::path& dataFile,
                        std::function<void(bool thorough)> check) {
    check_ = std::move(check);
    const std::filesystem::path target = LinkTarget(dataFile);
    file_ = Q(PathText(target));
    folder_ = Q(PathText(target.parent_path()));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Fire(false); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Fire(false); });
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(false); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) Fire(true);
            });
    Rewatch();
    timer_.start(2000);
}

void QtFileWatch::Rewatch() {
    // A file replaced by a rename drops out of the watch; it is watched again once back. What
    // does not exist yet is left to the 2-second look.
    if (!watcher_.files().contains(file_) && QFileInfo::exists(file_)) watcher_.addPath(file_);
    if (!watcher_.directories().contains(folder_) && QFileInfo::exists(folder_))
        watcher_.addPath(folder_);
}

void QtFileWatch::Fire(bool thorough) {
    Rewatch();
    if (check_) check_(thorough);
}

void QtWaitCursor::Show(bool on) {
    if (on) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Shown at once: the wait that follows does not return to the event loop.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace zl
