/*
 * Makes a directory with a unique name and removes the whole tree in the destructor; the methods
 * that create entries return their paths. When mkdtemp fails, fRoot stays empty and the destructor
 * removes nothing.
 */
#include "tests/support/ScratchFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

ScratchFolder::ScratchFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) {
        fRoot = name.data();
        // mkdtemp gives mode 0700, which would keep other users out.
        chmod(fRoot.c_str(), 0755);
    }
}

ScratchFolder::~ScratchFolder()
{
    if (!fRoot.empty()) {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(fRoot, ignored);
    }
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::string path = PathOf(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string ScratchFolder::File(const std::string& name) const
{
    return Write(name, "x");
}

std::string ScratchFolder::Folder(const std::string& name) const
{
    std::string path = PathOf(name);
    mkdir(path.c_str(), 0700);
    return path;
}

} // namespace testsupport
