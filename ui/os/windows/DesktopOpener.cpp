// The Windows shell as the opener: the association of a file's extension names its program,
// ShellExecuteW hands a web address, mail text or file to it.
#include "ui/os/DesktopOpener.h"

#include <windows.h>
// after windows.h, whose types they use
#include <shellapi.h>
#include <shlwapi.h>

#include <QDir>
#include <QFileInfo>
#include <string>

namespace zl {

bool HasDefaultProgram(const QString& file) {
    const QString suffix = QFileInfo(file).suffix();
    if (suffix.isEmpty()) return true;  // the shell itself decides
    const std::wstring extension = L"." + suffix.toStdWString();
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    return SUCCEEDED(::AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE,
                                         extension.c_str(), L"open", program, &size));
}

OpenResult OpenWithDesktop(const QUrl& url) {
    const std::wstring target = url.isLocalFile()
                                    ? QDir::toNativeSeparators(url.toLocalFile()).toStdWString()
                                    : QString::fromLatin1(url.toEncoded()).toStdWString();
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return OpenResult::Opened;
    if (result == SE_ERR_NOASSOC || result == SE_ERR_ASSOCINCOMPLETE) return OpenResult::NoProgram;
    return OpenResult::Failed;
}

}  // namespace zl
