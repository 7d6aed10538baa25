// Executable files on Windows: a file runs by its extension, which IsProgramName looks at; there
// are no execute bits.
#include "platform/ProgramLink.h"

namespace zl {

bool IsExecutableFile(const std::filesystem::path&) { return false; }

}  // namespace zl
