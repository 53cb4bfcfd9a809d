// A folder of files for a test to drop or open, made afresh under /tmp and
// removed with everything in it when the folder goes out of scope.
#pragma once

#include <string>

namespace testsupport {

class ScratchFolder {
public:
    // The folder's name starts with prefix, then a unique ending.
    explicit ScratchFolder(const char* prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name);     // a file holding "x"
    std::string Folder(const std::string& name);   // an empty folder

private:
    std::string fRoot;
};

}  // namespace testsupport
