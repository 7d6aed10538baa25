// The real outside world of one main window: every service behind the platform seams, as the
// program uses them. Checks that drive the real window may put their own message boxes or
// system information in place of the desktop's.
#pragma once

#include <memory>

#include "app/CzorvelDlg.h"
#include "platform/DataFileLock.h"
#include "platform/FolderLock.h"
#include "platform/Services.h"
#include "ui/MainWindow.h"
#include "ui/QtImport.h"
#include "ui/QtInputMethod.h"
#include "ui/QtPdfPrinter.h"
#include "ui/QtServices.h"
#include "ui/QtSharing.h"
#include "ui/XlsxSpreadsheet.h"
#include "ui/ZlibInflater.h"

namespace zl {

class RealServices {
public:
    // `boxes` and `system` replace the desktop's message boxes and system information when set.
    explicit RealServices(QtMainWindow& window, MessageBoxes* boxes = nullptr,
                          SystemInfo* system = nullptr);

    const Platform& platform() const { return platform_; }
    AboutBox* about() { return &about_; }

private:
    QtMessageBoxes boxes_;
    QtClock clock_;
    QtSystemInfo system_;
    QtInputMethod inputMethod_;
    QtClipboard clipboard_;
    QtShell shell_;
    QtPause pause_;
    QtAboutBox about_;
    SystemFolderLock folderLock_;
    QtPdfPrinter printer_;
    SystemDataFileLock dataFileLock_;
    QtFileWatch fileWatch_;
    QtWaitCursor waitCursor_;
    QtImportDialogs importDialogs_;
    QtProgress progress_;
    ZlibInflater inflater_;
    // Made once the executable's folder is known.
    std::unique_ptr<QtSaveDialog> saveDialog_;
    std::unique_ptr<QtOpenDialog> openDialog_;
    std::unique_ptr<XlsxSpreadsheet> spreadsheet_;
    Platform platform_;
};

}  // namespace zl
