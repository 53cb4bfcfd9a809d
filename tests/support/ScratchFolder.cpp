#include "tests/support/ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace testsupport {

ScratchFolder::ScratchFolder(const char* prefix)
{
    std::string pattern = std::string("/tmp/") + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fRoot = mkdtemp(name.data());
}

ScratchFolder::~ScratchFolder()
{
    std::system(("rm -rf '" + fRoot + "'").c_str());
}

std::string ScratchFolder::File(const std::string& name)
{
    std::string path = fRoot + "/" + name;
    std::ofstream(path) << "x";
    return path;
}

std::string ScratchFolder::Folder(const std::string& name)
{
    std::string path = fRoot + "/" + name;
    mkdir(path.c_str(), 0700);
    return path;
}

}  // namespace testsupport
