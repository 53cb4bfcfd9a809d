// A folder of files for a test to drop, open or hand to the program, made
// afresh under /tmp and removed with everything in it when the folder goes
// out of scope. Anyone may look into it (mode 0755), so that a run as
// another user reaches the files it is meant to fail on.
#pragma once

#include <string>

namespace testsupport {

class ScratchFolder {
public:
    // The folder's name starts with prefix, then a unique ending.
    explicit ScratchFolder(const char* prefix = "knobwork-test-");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return fRoot; }
    // The path of name in the folder, whether or not it is there.
    std::string PathOf(const std::string& name) const { return fRoot + "/" + name; }

    // Writes the bytes to a file of the folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string File(const std::string& name) const;   // a file holding "x"
    std::string Folder(const std::string& name) const; // an empty folder

private:
    std::string fRoot;
};

} // namespace testsupport
