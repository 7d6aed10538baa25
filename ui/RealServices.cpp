/*
 * Builds every service of one main window and fills the Platform table with pointers to them, so
 * the table stays valid only as long as this object lives. The window itself serves as the
 * controls. The save and open dialogs and the spreadsheet need folders derived from the
 * executable's path, so they are made in the constructor body.
 */
#include "ui/RealServices.h"

#include "platform/FileSystem.h"
#include "roster/Paths.h"

namespace zl {

RealServices::RealServices(QtMainWindow& window, MessageBoxes* boxes, SystemInfo* system)
    : boxes_(&window),
      inputMethod_(&window),
      about_(&window),
      importDialogs_(&window),
      progress_(&window) {
    // A replacement SystemInfo also decides the executable path, and so the folders the dialogs
    // start in.
    SystemInfo& sys = system ? *system : system_;
    const Paths paths = Paths::FromExecutable(sys.ExecutablePath());
    saveDialog_ = std::make_unique<QtSaveDialog>(&window, PathText(paths.base));
    openDialog_ = std::make_unique<QtOpenDialog>(&window, PathText(paths.base));
    spreadsheet_ = std::make_unique<XlsxSpreadsheet>(paths.workbookFolder, clock_, shell_);

    platform_.controls = &window;
    platform_.boxes = boxes ? boxes : &boxes_;
    platform_.saveDialog = saveDialog_.get();
    platform_.clock = &clock_;
    platform_.system = &sys;
    platform_.inputMethod = &inputMethod_;
    platform_.clipboard = &clipboard_;
    platform_.shell = &shell_;
    platform_.pause = &pause_;
    platform_.spreadsheet = spreadsheet_.get();
    platform_.folderLock = &folderLock_;
    platform_.printer = &printer_;
    platform_.dataFileLock = &dataFileLock_;
    platform_.fileWatch = &fileWatch_;
    platform_.waitCursor = &waitCursor_;
    platform_.openDialog = openDialog_.get();
    platform_.importDialogs = &importDialogs_;
    platform_.progress = &progress_;
    platform_.inflater = &inflater_;
}

}  // namespace zl
