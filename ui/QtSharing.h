// The real file watch and wait cursor of a data file shared with other windows.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/Services.h"

namespace zl {

// A file-system watch on the data file's target and its folder (a save by rename replaces the
// file, and shared folders do not always notify), a look every 2 seconds, and a thorough look
// whenever the application becomes active.
class QtFileWatch : public QObject, public FileWatch {
    Q_OBJECT
public:
    QtFileWatch() = default;
    void Start(const std::filesystem::path& dataFile,
               std::function<void(bool thorough)> check) override;

private:
    void Fire(bool thorough);
    void Rewatch();

    std::function<void(bool)> check_;
    QString file_, folder_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
};

class QtWaitCursor : public WaitCursor {
public:
    void Show(bool on) override;
};

}  // namespace zl
