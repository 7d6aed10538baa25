// What the system tells about this process and machine (posix/System.cpp, windows/System.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace zl {

// The running executable's full path; empty when the system does not tell.
std::filesystem::path ExecutableFile();
// The computer's name as the system gives it (on Windows its NetBIOS name, at most 15
// characters).
std::u16string ComputerNameOfSystem();

}  // namespace zl
